#pragma once
// On-screen developer log: every application log line is put at the top of a rich-text label,
// warnings and errors in colour. The panel can be made see-through (game playable through it),
// dragged by its handle and copied to the clipboard. Its public operations are bound to the
// overlay's buttons (toggleButton, alphaButton, copyButton, dragButton).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/utils/PointerDrag.h"

namespace KobResources::KobUtils {

class DebugConsole final : public engine::Behaviour {
  ORVANE_COMPONENT(DebugConsole)

 public:
  engine::Ref<engine::Image> textBackground, sliderBackground, sliderHandle;
  engine::Ref<engine::CanvasGroup> textCanvasGroup;
  engine::Ref<engine::Text> logText;
  engine::Ref<engine::Object> toggleable;
  engine::Ref<engine::Button> dragButton;
  engine::Ref<engine::Button> toggleButton, alphaButton, copyButton;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::RectTransform> consolePanel;
  float handleAlpha = 0.5f;
  float backgroundsAlpha = 0.0f;
  engine::Color logTextTransparentColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color transparentErrorColor{1.0f, 0.25f, 0.25f, 1.0f};
  engine::Color transparentWarningColor{1.0f, 0.85f, 0.2f, 1.0f};
  engine::Color opaqueErrorColor{0.85f, 0.1f, 0.1f, 1.0f};
  engine::Color opaqueWarningColor{0.85f, 0.6f, 0.0f, 1.0f};
  bool showPresentation = false;

  // Computed at creation: the four colours as "RRGGBB".
  std::string transparentErrorStr, opaqueErrorStr, transparentWarningStr, opaqueWarningStr;
  bool isTransparent = false;
  engine::Color logTextOriginalColor;

  void Reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ToggleConsole();
  void Drag();
  void ChangeAlpha();
  void CopyLog();
  // What a log line adds at the top of the log, in the current mode.
  std::string Entry(std::string_view message, engine::LogLevel level) const;

  // Six upper-case hexadecimal digits of a colour's red, green and blue.
  static std::string ToHex(const engine::Color& color);

  PointerDrag drag;

 private:
  void OnLog(const engine::LogMessage& message);
  void Recolour(const std::string& fromError, const std::string& toError, const std::string& fromWarning,
                const std::string& toWarning);
  engine::Routine Presentation();
};

}  // namespace KobResources::KobUtils
