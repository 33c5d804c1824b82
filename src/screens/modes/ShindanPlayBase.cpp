#include "screens/modes/ShindanPlayBase.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"

namespace {

constexpr const char* BUTTONS[] = {"ShindanSelect/btn_A", "ShindanSelect/btn_B", "ShindanSelect/btn_C",
                                   "ShindanSelect/btn_D"};

} // namespace

void ShindanPlayBase::CreateShindan() {
    if (GameManager* game = GameManager::Instance(*this)) {
        game->IsRetry = false;
        game->IsNext = false;
    }
    engine::Node* node = GetNode();
    if (engine::Node* image = node->Find("StageImage")) {
        _stageImageObj = image->Ref();
        image->Rect().localScale = {2, 2, 1};
    }
    _cover = engine::WeakRef(node->FindComponentOrNull<engine::Image>("Cover"));
    _questionText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("QuestionBox/Text"));
    for (int i = 0; i < ANSWERS; ++i) {
        const std::string path = BUTTONS[i];
        auto* label = node->FindComponentOrNull<engine::Text>(path + "/Text");
        _buttonTexts[static_cast<std::size_t>(i)] = engine::WeakRef(label);
        if (label) _layoutLabels[static_cast<std::size_t>(i)] = label->GetText();
        SetPointerClick(path, [this, i] { OnPointerShindanBtn(i + 1); });
    }
    RegisterCommonButtons();
}

void ShindanPlayBase::OnPreInitialize() {
    if (engine::Node* image = _stageImageObj.Get())
        image->Rect().localScale = _isEffect ? engine::Vec3{2, 2, 1} : engine::Vec3{1, 1, 1};
}

bool ShindanPlayBase::InitializeShindan() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return false;
    game->CheckNetwork();
    game->HideRectangle();
    game->HideTrapRectangle();
    game->HideBanner();
    game->ReviewCount += 1;
    game->SelectedShindanNum = -1;
    [[maybe_unused]] auto record = game->GetPlayData();
    const StageData* stage = SelectedStage(*game);
    if (!stage) return false;
    currentSectionData = stage->Section[static_cast<std::size_t>(game->CurrentSection)];
    if (auto* text = _questionText.Get()) text->SetText(currentSectionData.Question);
    for (int i = 0; i < ANSWERS; ++i) {
        engine::Text* label = _buttonTexts[static_cast<std::size_t>(i)].Get();
        if (!label) continue;
        const std::string* content = ContentLabel(i + 1);
        label->SetText(content ? *content : _layoutLabels[static_cast<std::size_t>(i)]);
    }
    if (auto* cover = _cover.Get()) {
        cover->GetNode()->SetActive(true);
        cover->SetColor({0, 0, 0, 0});
        cover->SetEnabled(false);
    }
    if (engine::Node* image = _stageImageObj.Get()) image->SetActive(false);
    InstallBackAndFlicks();
    game->isPlaying = true;
    ScreenKit::PlaySound(*this, "scene_switch");
    return true;
}

std::string ShindanPlayBase::ButtonLabel(int num) const {
    if (num < 1 || num > ANSWERS) return {};
    const engine::Text* label = _buttonTexts[static_cast<std::size_t>(num - 1)].Get();
    return label ? label->GetText() : std::string();
}
