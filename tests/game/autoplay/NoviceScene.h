#pragma once
// The novice's tests look through the game's walking camera: the player at the origin on the
// ground, the main camera and the virtual camera that follows it as in the game scene, then the
// test's own objects.
#include <nlohmann/json.hpp>

#include <vector>

namespace novice_test {

inline nlohmann::json UnderTheWalkingCamera(std::vector<nlohmann::json> objects) {
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 11, -9],
     "components": [{"type": "Camera", "fieldOfView": 50, "nearClip": 0.3, "farClip": 120}]},
    {"name": "Walking Camera", "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Player",
     "followOffset": [0, 11, -9], "lookAt": "Player", "lookAtOffset": [0, 0, 3.5], "fieldOfView": 50}]},
    {"name": "Ground", "template": "templates/Ground.json"},
    {"name": "Player", "template": "templates/Player.json", "position": [0, 0.05, 0]}
  ]})");
  for (nlohmann::json& o : objects) scene["objects"].push_back(std::move(o));
  return scene;
}

}  // namespace novice_test
