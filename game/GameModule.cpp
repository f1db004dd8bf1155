// Anchors the game library; component registrations live beside their classes.
