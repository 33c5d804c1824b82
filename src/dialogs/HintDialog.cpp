/*
 * Shows the hint of the current section, covered until the player has opened it, as text or as a
 * picture. OnInitialize reads the stage's markers and fills in the hint; a tap on the cover then
 * picks a route by HintCount: free, review, questionnaire or rewarded video. Routes that grant the
 * hint here end in OpneHint, which uncovers it and saves the marker. Prompt and
 * OnPointerClickHintButton test the same conditions and must change together, or the cover would
 * announce another route than the tap takes.
 */
#include "dialogs/HintDialog.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/DialogAdServices.h"
#include "core/GameManager.h"
#include "core/HintMarkers.h"
#include "dialogs/DialogKit.h"
#include "dialogs/ReviewDialog.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/NativeDialogPlugin.h"
#include "ui/UIManager.h"

// Ties the pattern names to their values for the _hintPattern field bound below.
template <> struct engine::EnumNames<HintDialog::HintPattern> {
    static std::vector<std::pair<std::string, HintDialog::HintPattern>> Get() {
        return {{"Text", HintDialog::HintPattern::Text}, {"PartiallyHidden", HintDialog::HintPattern::PartiallyHidden}};
    }
};

COMPONENT_CLASS(HintDialog, b) {
    b.Base("DialogBase");
    b.Field("_hintPattern", &HintDialog::_hintPattern)
        .Field("_isReviewDialog", &HintDialog::_isReviewDialog)
        .Field("_backFade", &HintDialog::_backFade)
        .Field("_imageBG", &HintDialog::_imageBG)
        .Method("OnPointerClickHintButton", &HintDialog::OnPointerClickHintButton)
        .Method("OnPointerClickBtnClose", &HintDialog::OnPointerClickBtnClose);
}

using engine::Log;

namespace {

RewardedVideoServices* Video(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->Part<RewardedVideoServices>() : nullptr;
}

std::vector<std::string> MarkersOf(const GameManager& game) {
    const auto record = game.levelSaveDatas.Get(game.Flow().Stage());
    // A stage without a saved record is read with the default markers.
    return HintMarkers::Split(record ? record->hints : LevelSaveData::DEFAULT_HINTS);
}

} // namespace

// Looks up the nodes by their paths once. Only the reference of the pattern in use is filled, so
// the other one stays empty and the widget helpers return null for it.
void HintDialog::OnCreate() {
    engine::Node* node = GetNode();
    _hintTitleText = dialogs::RefOf(node->Find("cover/Text"));
    _coverHint = dialogs::RefOf(node->Find("cover"));
    _closeButton = dialogs::RefOf(node->Find("btn_close"));
    // One layout serves both patterns; the part of the other pattern stays out of sight.
    if (IsPicture()) {
        _hintImage = dialogs::RefOf(node->Find("hintimage"));
        if (engine::Node* note = node->Find("explane")) note->SetActive(false);
    } else {
        _hintText = dialogs::RefOf(node->Find("explane/Text"));
        if (engine::Node* picture = node->Find("hintimage")) picture->SetActive(false);
    }
    SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
    SetPointerClick("cover/hint", [this] { OnPointerClickHintButton(); });
}

void HintDialog::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    hints = MarkersOf(*game);
    // An opened picture hint hides the close button, so each showing brings it back first;
    // ShowUncovered below may hide it again.
    dialogs::SetActive(_closeButton, true);
    const std::string marker = HintMarkers::MarkerOf(hints, game->Flow().Section());
    Log::Info("確認 : " + std::to_string(game->Flow().Section()));
    Log::Info("確認 : " + marker);
    // "0" means still covered; any other marker counts as opened.
    if (marker == "0") {
        dialogs::SetActive(_coverHint, true);
        if (IsPicture()) {
            // Put back what the last open picture hint took away.
            dialogs::SetActive(_hintImage, false);
            dialogs::SetActive(_imageBG, false);
            dialogs::SetActive(_backFade, true);
        }
    } else {
        ShowUncovered();
    }

    // The hint is filled in even while covered, so opening it later only has to switch nodes on
    // and off. Without a section it is empty.
    const Section* section = dialogs::CurrentSection(*this);
    const std::string hint = section ? section->Hint : std::string();
    if (IsPicture()) {
        // The content names the file with its ending, the asset path has none: "a.png" becomes
        // "illust/hint/a".
        if (engine::Image* image = dialogs::ImageOf(_hintImage))
            image->picture = {"illust/hint/" + dialogs::WithoutPng(hint)};
    } else if (engine::Text* text = dialogs::TextOf(_hintText)) {
        text->SetText(hint);
    }
    if (engine::Text* prompt = dialogs::TextOf(_hintTitleText)) prompt->SetText(Prompt());
}

// Chooses the cover's text from the route the next tap will take. Counts 0 to 2 are free, 3 is the
// review or a video, and from 4 on it is the questionnaire when there are questions, else a video.
std::string HintDialog::Prompt() const {
    const Status& status = dialogs::RemoteStatus(*this);
    const GameManager* game = GameManager::Find(*this);
    const int count = game ? game->HintCount : 0;
    if (status.IsReview == 1 || count < 3) return PROMPT_FREE;
    if (count == 3) return dialogs::ReviewStatus(*this).HintReview == 1 ? PROMPT_REVIEW : PROMPT_VIDEO;
    return status.QuestionNum > 0 ? PROMPT_QUESTIONNAIRE : PROMPT_VIDEO;
}

// A text hint only loses its cover. A picture hint also swaps the fade for its own background and
// gives up the close button.
void HintDialog::ShowUncovered() {
    dialogs::SetActive(_coverHint, false);
    if (!IsPicture()) return;
    dialogs::SetActive(_hintImage, true);
    dialogs::SetActive(_imageBG, true);
    dialogs::SetActive(_backFade, false);
    dialogs::SetActive(_closeButton, false);
}

// Picks the route for a tap on the covered hint. HintCount goes up where a route grants the hint,
// so a video that brings no reward leaves the count alone and the next tap meets the same route.
void HintDialog::OnPointerClickHintButton() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const Status& status = dialogs::RemoteStatus(*this);
    // In this mode hints open freely and HintCount stays as it is.
    if (status.IsReview == 1) {
        Log::Info("ん？HintCount = " + std::to_string(game->HintCount));
        OpneHint(false);
        return;
    }
    if (NativeDialogPlugin* native = NativeDialogPlugin::Find(*this)) native->SetLabel("はい", "いいえ", "閉じる");

    if (game->HintCount < 3) {
        Log::Info("HintCount = " + std::to_string(game->HintCount));
        ++game->HintCount;
        OpneHint(false);
    } else if (game->HintCount == 3) {
        if (dialogs::ReviewStatus(*this).HintReview != 1) {
            StartRewardedVideo();
        } else if (_isReviewDialog) {
            StartReview();
        } else {
            // Without the review dialog, the link is opened and the hint granted straight away,
            // moving the count from 3 to 4.
            dialogs::OpenURL(*this, dialogs::ReviewStatus(*this).ShareLink);
            ++game->HintCount;
            OpneHint(false);
        }
    } else if (status.QuestionNum > 0) {
        StartQuestionnaire();
    } else {
        StartRewardedVideo();
    }
}

void HintDialog::StartReview() {
    UIManager* ui = UIManager::Instance(*this);
    auto* review = ui ? dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog")) : nullptr;
    if (!review) {
        Log::Error("HintDialog: the layout has no ReviewDialog for the review route");
        return;
    }
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    // The text is handed over before the dialog is shown; missing settings leave it empty.
    review->SetHintEvent(settings ? settings->REVIEW_HINT_TEXT : std::string());
    ui->ShowDialog("ReviewDialog");
}

void HintDialog::StartQuestionnaire() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->ShowDialog("QandADialog");
    GameManager* game = GameManager::Instance(*this);
    game->HideBanner();
    // Counted at once; preOpenHint then uncovers the hint after a fixed wait and does not look at
    // the answers.
    ++game->HintCount;
    StartRoutine("preOpenHint", preOpenHint());
}

void HintDialog::StartRewardedVideo() {
    RewardedVideoServices* video = Video(*this);
    if (!video) {
        Log::Warning("HintDialog: no rewarded video in this build; the hint stays covered");
        return;
    }
    // The ads layer may call back after this dialog is gone.
    video->SetRewardCallback([self = Ref()] {
        auto* dialog = static_cast<HintDialog*>(self.Get());
        GameManager* game = dialog ? GameManager::Instance(*dialog) : nullptr;
        // With the dialog gone the reward changes nothing: neither the count nor the marker.
        if (!dialog || !game) return;
        ++game->HintCount;
        dialog->OpneHint(false);
    });
    StopRoutine("ShowReward"); // a second tap waits for one video, not two
    StartRoutine("ShowReward", ShowReward());
}

engine::Routine HintDialog::preOpenHint() {
    co_await engine::WaitForSeconds(PRE_OPEN_SECONDS);
    OpneHint(false);
}

engine::Routine HintDialog::ShowReward() {
    co_await engine::WaitForSeconds(REWARD_DELAY_SECONDS);
    // The service is looked up again after the wait instead of being held across it.
    if (RewardedVideoServices* video = Video(*this)) video->ShowRewardedAd();
}

// Uncovers the hint first, then records it, so the player sees it even when the selection has
// nothing to save. The argument is ignored.
void HintDialog::OpneHint(bool /*isStop*/) {
    ShowUncovered();
    GameManager* game = GameManager::Instance(*this);
    const StageData* stage = dialogs::SelectedStage(*this);
    // A selection outside the content has no hint to record.
    if (!game || !stage || !dialogs::CurrentSection(*this)) return;
    // Stage id 2 with section index 0 gives "BounusHint2_1": the id is used as it is, the section
    // counts from 1.
    const std::string eventName = dialogs::Format(
        "BounusHint{0}_{1}", {std::to_string(stage->StageId), std::to_string(game->Flow().Section() + 1)});
    // Read the record afresh: the stage may have changed since the dialog was shown (a late video reward).
    const auto record = game->GetLevelSaveData(game->Flow().Stage());
    hints = HintMarkers::Split(record->hints);
    // Only a marker that could be opened is written back; otherwise the record keeps its old
    // string.
    if (HintMarkers::Open(hints, game->Flow().Section())) {
        record->hints = HintMarkers::Join(hints);
    } else {
        Log::Warning("HintDialog: no marker for section " + std::to_string(game->Flow().Section()));
    }
    // Saving comes after the record is updated, so the opened marker is part of what is saved.
    game->SaveProgress();
    game->SendFirebaseLogEvent(eventName);
}

void HintDialog::OnPointerClickBtnClose() {
    if (IsPicture()) dialogs::SetActive(_imageBG, false);
    // The countdown runs again at once; the play gate follows after RESUME_PLAY_SECONDS.
    dialogs::SetPlayTimerCount(*this, true);
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    Hide(true);
}

void HintDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
