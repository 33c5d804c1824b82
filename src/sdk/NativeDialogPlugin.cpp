#include "sdk/NativeDialogPlugin.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/SdkOverlay.h"

COMPONENT_CLASS(NativeDialogPlugin, b) {}

namespace {

constexpr float PANEL_WIDTH = 600;
constexpr float PANEL_HEIGHT = 380;
constexpr float BUTTON_HEIGHT = 96;

engine::Node* Box(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Node* node = parent.CreateChild(name);
    node->Rect().anchorMin = node->Rect().anchorMax = node->Rect().pivot = {0.5f, 0.5f};
    node->Rect().anchoredPosition = pos;
    node->Rect().sizeDelta = size;
    return node;
}

engine::Text* Label(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                    engine::Color color) {
    auto* text = Box(parent, name, pos, size)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

engine::Text* TextOf(engine::Node& dialog, const std::string& path) {
    engine::Node* node = dialog.Find(path);
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

} // namespace

engine::Node& NativeDialogPlugin::Dialog() {
    if (engine::Node* built = _dialog.Get()) return *built;
    // A system dialog: flat colours, a shade that swallows taps on the game behind it.
    engine::Node& overlay = sdk::SdkOverlay::Of(*GetNode());
    engine::Node* dialog = overlay.CreateChild(DIALOG_NAME);
    dialog->Rect().anchorMin = {0, 0};
    dialog->Rect().anchorMax = {1, 1};
    dialog->AddComponent<engine::Image>()->color = {0, 0, 0, 0.45f};
    engine::Node* panel = Box(*dialog, "panel", {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    panel->AddComponent<engine::Image>()->color = {0.97f, 0.97f, 0.98f, 1};
    Label(*panel, "title", {0, 130}, {PANEL_WIDTH - 60, 50}, 32, {0.1f, 0.1f, 0.12f, 1})->fontStyle =
        engine::FontStyle::Bold;
    Label(*panel, "message", {0, 30}, {PANEL_WIDTH - 60, 150}, 27, {0.15f, 0.15f, 0.18f, 1});
    const engine::Vec2 half{PANEL_WIDTH / 2, BUTTON_HEIGHT};
    const float y = -PANEL_HEIGHT / 2 + BUTTON_HEIGHT / 2;
    struct ButtonPlace {
        const char* name;
        engine::Vec2 pos, size;
        bool decided;
    };
    for (const ButtonPlace& s : {ButtonPlace{"btn_cancel", {-PANEL_WIDTH / 4, y}, half, false},
                                 ButtonPlace{"btn_decide", {PANEL_WIDTH / 4, y}, half, true},
                                 ButtonPlace{"btn_close", {0, y}, {PANEL_WIDTH, BUTTON_HEIGHT}, false}}) {
        engine::Node* button = Box(*panel, s.name, s.pos, s.size - engine::Vec2{2, 2});
        button->AddComponent<engine::Image>()->color = {0.9f, 0.92f, 0.96f, 1};
        const bool decided = s.decided;
        button->AddComponent<engine::Button>()->Clicked().Add(*this, [this, decided] { Finish(decided); });
        Label(*button, "label", {0, 0}, s.size, 30, {0.05f, 0.35f, 0.85f, 1});
    }
    dialog->SetActive(false);
    _dialog = dialog->Ref();
    return *dialog;
}

void NativeDialogPlugin::SetLabel(const std::string& decide, const std::string& cancel, const std::string& close) {
    _decide = decide;
    _cancel = cancel;
    _close = close;
}

void NativeDialogPlugin::Open(const std::string& title, const std::string& message, bool select) {
    engine::Node& dialog = Dialog();
    if (engine::Text* t = TextOf(dialog, "panel/title")) t->SetText(title);
    if (engine::Text* t = TextOf(dialog, "panel/message")) t->SetText(message);
    if (engine::Text* t = TextOf(dialog, "panel/btn_decide/label")) t->SetText(_decide);
    if (engine::Text* t = TextOf(dialog, "panel/btn_cancel/label")) t->SetText(_cancel);
    if (engine::Text* t = TextOf(dialog, "panel/btn_close/label")) t->SetText(_close);
    dialog.Find("panel/btn_decide")->SetActive(select);
    dialog.Find("panel/btn_cancel")->SetActive(select);
    dialog.Find("panel/btn_close")->SetActive(!select);
    dialog.SetActive(true);
    engine::Log::Info("NativeDialog: " + (title.empty() ? message : title + " / " + message));
}

void NativeDialogPlugin::ShowSelectDialog(const std::string& title, const std::string& message,
                                          std::function<void(bool)> callback) {
    _submit = nullptr;
    _select = std::move(callback);
    Open(title, message, true);
}

void NativeDialogPlugin::ShowSubmitDialog(const std::string& title, const std::string& message,
                                          std::function<void()> callback) {
    _select = nullptr;
    _submit = std::move(callback);
    Open(title, message, false);
}

bool NativeDialogPlugin::IsShown() const {
    const engine::Node* dialog = _dialog.Get();
    return dialog && dialog->ActiveSelf();
}

void NativeDialogPlugin::OnBackKey() {
    if (IsShown()) Finish(false);
}

void NativeDialogPlugin::Finish(bool decided) {
    if (engine::Node* dialog = _dialog.Get()) dialog->SetActive(false);
    // Taken out first: the callback may show the next dialog.
    std::function<void(bool)> select = std::move(_select);
    std::function<void()> submit = std::move(_submit);
    _select = nullptr;
    _submit = nullptr;
    if (select) select(decided);
    if (submit) submit();
}

void NativeDialogPlugin::OnDestroy() {
    if (engine::Node* dialog = _dialog.Get()) dialog->Destroy();
}
