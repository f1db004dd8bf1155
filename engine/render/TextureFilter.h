#pragma once
namespace engine {

enum class TextureFilter {
  Nearest,    // crisp pixels: pixel art, lookup tables
  Linear,     // smooth, no mipmaps: UI and font atlases drawn near their own size
  Mipmapped,  // smooth at any distance: textures on world meshes
};

enum class TextureWrap { Clamp, Repeat };

}  // namespace engine
