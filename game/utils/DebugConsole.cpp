/*
 * Keeps the on-screen log as one rich-text string inside the label itself. A message arrives
 * through OnLog, is formatted by Entry for the current mode and is put in front of the existing
 * text; copying and recolouring read that same string back. ChangeAlpha switches the mode and
 * rewrites the colour tags already in the text, so old and new entries match. Awake has to prepare
 * the hex colours before the log listener is added, because Entry uses them.
 */
#include "game/utils/DebugConsole.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Clipboard.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(DebugConsole);

namespace {

// Continues searching after the inserted text, so a replacement that contains the searched text is
// not matched again. An empty search string would match at every position without end, hence the
// early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Recolour searches for the whole tag, so the same six digits standing alone in a message stay as
// they are. Entry must spell its colour tags exactly this way, or old entries keep their former
// colour.
std::string ColourTag(const std::string& hex) { return "<color=#" + hex + ">"; }

void SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

}  // namespace

void DebugConsole::Reflect(engine::Visitor& v) {
  v("textBackground", textBackground);
  v("sliderBackground", sliderBackground);
  v("sliderHandle", sliderHandle);
  v("textCanvasGroup", textCanvasGroup);
  v("logText", logText);
  v("toggleable", toggleable);
  v("dragButton", dragButton);
  v("toggleButton", toggleButton);
  v("alphaButton", alphaButton);
  v("copyButton", copyButton);
  v("scrollbar", scrollbar);
  v("consolePanel", consolePanel);
  v("handleAlpha", handleAlpha);
  v("backgroundsAlpha", backgroundsAlpha);
  v("logTextTransparentColor", logTextTransparentColor);
  v("transparentErrorColor", transparentErrorColor);
  v("transparentWarningColor", transparentWarningColor);
  v("opaqueErrorColor", opaqueErrorColor);
  v("opaqueWarningColor", opaqueWarningColor);
  v("showPresentation", showPresentation);
}

std::string DebugConsole::ToHex(const engine::Color& c) {
  // Clamps, scales and rounds to nearest: 0.25 gives 63.75, then 64, written 40. Colour (1, 0.85,
  // 0.2) becomes FFD933; alpha is dropped.
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

void DebugConsole::Awake() {
  if (logText) {
    // Saved before any mode change, since ChangeAlpha overwrites the label's colour and needs this
    // one to go back.
    logTextOriginalColor = logText->color;
    logText->SetText("");
  }
  transparentErrorStr = ToHex(transparentErrorColor);
  opaqueErrorStr = ToHex(opaqueErrorColor);
  transparentWarningStr = ToHex(transparentWarningColor);
  opaqueWarningStr = ToHex(opaqueWarningColor);
  ListenForLife(engine::Log::OnMessage(), [this](const engine::LogMessage& m) { OnLog(m); });
  const std::pair<engine::Button*, void (DebugConsole::*)()> bindings[] = {
      {toggleButton.Get(), &DebugConsole::ToggleConsole},
      {alphaButton.Get(), &DebugConsole::ChangeAlpha},
      {copyButton.Get(), &DebugConsole::CopyLog}};
  for (std::size_t i = 0; i < std::size(bindings); ++i)
    if (auto [button, action] = bindings[i]; button)
      ListenForLife(button->onClick, [this, run = action] { (this->*run)(); });
  if (dragButton) ListenForLife(dragButton->onPress, [this] { Drag(); });
}

void DebugConsole::Start() {
  if (scrollbar) scrollbar->SetValue(1.0f);
  if (showPresentation) engine::StartRoutine(*this, Presentation());
}

void DebugConsole::Update() {
  if (consolePanel) drag.Follow(*consolePanel, engine::Input());
}

// Picks the colour from the mode at the moment of logging; a later mode change is left to
// Recolour. Levels other than Warning and Error get no tags.
std::string DebugConsole::Entry(std::string_view message, engine::LogLevel level) const {
  switch (level) {
    case engine::LogLevel::Warning:
      return fmt::format("<b><color=#{}>W:{}</color></b>\r\n\n",
                         isTransparent ? transparentWarningStr : opaqueWarningStr, message);
    case engine::LogLevel::Error:
      return fmt::format("<size=45><b><color=#{}>E:{}</color></b></size>\r\n\n",
                         isTransparent ? transparentErrorStr : opaqueErrorStr, message);
    default:
      return fmt::format("{}\r\n\n", message);
  }
}

void DebugConsole::OnLog(const engine::LogMessage& message) {
  if (logText) logText->SetText(Entry(message.text, message.level) + logText->GetText());
}

// Entries are told apart only by their hex digits, so errors and warnings need different colours.
// The warning pass also scans the result of the error pass.
void DebugConsole::Recolour(const std::string& fromError, const std::string& toError, const std::string& fromWarning,
                            const std::string& toWarning) {
  if (!logText) return;
  std::string text = logText->GetText();
  ReplaceAll(text, ColourTag(fromError), ColourTag(toError));
  ReplaceAll(text, ColourTag(fromWarning), ColourTag(toWarning));
  logText->SetText(std::move(text));
}

// Going opaque sets the three images to alpha 1, not to the values they had at the start. Recolour
// gets its source and target colours as arguments, so it does not depend on isTransparent, which
// flips last.
void DebugConsole::ChangeAlpha() {
  const bool toTransparent = !isTransparent;
  SetAlpha(sliderHandle.Get(), toTransparent ? handleAlpha : 1.0f);
  SetAlpha(textBackground.Get(), toTransparent ? backgroundsAlpha : 1.0f);
  SetAlpha(sliderBackground.Get(), toTransparent ? backgroundsAlpha : 1.0f);
  if (logText) logText->color = toTransparent ? logTextTransparentColor : logTextOriginalColor;
  if (toTransparent)
    Recolour(opaqueErrorStr, transparentErrorStr, opaqueWarningStr, transparentWarningStr);
  else
    Recolour(transparentErrorStr, opaqueErrorStr, transparentWarningStr, opaqueWarningStr);
  if (textCanvasGroup) textCanvasGroup->blocksRaycasts = !toTransparent;  // see-through: the game takes touches
  isTransparent = toTransparent;
}

void DebugConsole::ToggleConsole() {
  // Tests the hierarchy state: under a switched-off parent the object counts as hidden, so the
  // call switches it on, never off.
  if (toggleable) toggleable->SetActive(!toggleable->ActiveInHierarchy());
}

void DebugConsole::Drag() {
  if (consolePanel) drag.Begin(*consolePanel, engine::Input());
}

// Copies the label text as stored, newest entry first and with its rich-text tags.
void DebugConsole::CopyLog() {
  if (logText) engine::Clipboard::SetText(logText->GetText());
}

// Sends its lines through the application log, not straight to the label, so they take the same
// path as real messages. Start launches it after Awake has added the listener. The lines appear 3,
// 6, 9, 12, 15, 21 and 26 seconds after the start.
engine::Routine DebugConsole::Presentation() {
  co_await engine::Seconds(3);
  engine::Log::Info("[DebugConsole] This is a plain log line.");
  co_await engine::Seconds(3);
  engine::Log::Warning("[DebugConsole] This is a warning.");
  co_await engine::Seconds(3);
  engine::Log::Error("[DebugConsole] This is an error.");
  co_await engine::Seconds(3);
  engine::Log::Info("[DebugConsole] The eye button makes the console see-through, so the game can be played under it.");
  co_await engine::Seconds(3);
  engine::Log::Warning("[DebugConsole] Drag the handle to move the console.");
  co_await engine::Seconds(6);
  engine::Log::Info("[DebugConsole] The copy button puts the whole log on the clipboard.");
  co_await engine::Seconds(5);
  engine::Log::Error("[DebugConsole] Warning and error colours can be set to colour-blind-friendly ones.");
  co_await engine::Seconds(3);
}

}  // namespace KobResources::KobUtils
