/*
 * Gives screens short calls to the sound, layer and dialog managers and to the stage content. Each
 * manager is looked up anew from the calling component, and a call whose manager is not found does
 * nothing. The content lookups return null for an index out of range, so callers must check the
 * pointer. Format and PicturePath are plain text functions that depend only on their arguments.
 */
#include "screens/common/ScreenKit.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "ui/LayerManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace ScreenKit {

void PlaySound(const engine::Component& from, const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance(from)) sound->Play(id);
}

void SetLayer(const engine::Component& from, const std::string& name) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->SetLayer(name);
}

void ChangeLayer(const engine::Component& from, const std::string& name, bool dispHeader) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->ChangeLayer(name, dispHeader);
}

// The role is turned into a layer name by the same manager that then switches to it.
void SetLayer(const engine::Component& from, ScreenRole role) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->SetLayer(layers->Route(role));
}

void ChangeLayer(const engine::Component& from, ScreenRole role, bool dispHeader) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->ChangeLayer(layers->Route(role), dispHeader);
}

void ShowDialog(const engine::Component& from, const std::string& name, float dispTime) {
    UIManager* ui = UIManager::Instance(from);
    if (!ui) return;
    // Checked before DialogDispTime is written, so a missing dialog leaves the manager's setting
    // untouched.
    if (!ui->GetDialog(name)) {
        engine::Log::Warning("the layout has no dialog \"" + name + "\" yet; nothing is shown");
        return;
    }
    ui->DialogDispTime = dispTime;
    ui->ShowDialog(name);
}

// The result points into the content's own vector, so it must not be kept beyond a change to that
// vector.
const StageData* StageAt(const engine::Component& from, int index) {
    const std::vector<StageData>& stages = RemoteDataManager::GetData(from.GetWorld());
    if (index < 0 || static_cast<std::size_t>(index) >= stages.size()) return nullptr;
    return &stages[static_cast<std::size_t>(index)];
}

// A bad stage index already gives null from StageAt, so only the section index is checked here.
const Section* SectionAt(const engine::Component& from, int stage, int section) {
    const StageData* data = StageAt(from, stage);
    if (!data || section < 0 || static_cast<std::size_t>(section) >= data->Section.size()) return nullptr;
    return &data->Section[static_cast<std::size_t>(section)];
}

int StageCount(const engine::Component& from) {
    return static_cast<int>(RemoteDataManager::GetData(from.GetWorld()).size());
}

// "{0}-{1}" with "A" and "3" gives "A-3". Inserted arguments are not scanned again, so braces
// inside them stay as they are.
std::string Format(const std::string& format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // An opening brace with no closing one after it is copied as ordinary text.
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            std::size_t index = 0;
            const char* first = format.data() + i + 1;
            const char* last = format.data() + close;
            const auto [end, error] = std::from_chars(first, last, index);
            // The whole text between the braces must be a number with a matching argument. "{}",
            // "{0:00}" and "{5}" with two arguments are therefore kept. Only the "{" is copied in
            // that case and scanning goes on at the next character, so "{{0}" becomes "{" and the
            // first argument.
            if (error == std::errc() && end == last && first != last && index < args.size()) {
                out += *(args.begin() + index);
                // The loop's own increment then steps past the closing brace.
                i = close;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Removes ".png" wherever it occurs, not only at the end: "x.png_2.png" becomes "x_2" after the
// folder. The folder is put in front unchanged, so it must bring its own trailing slash.
std::string PicturePath(const std::string& folder, const std::string& name) {
    // One pass from left to right, as a string replace does: "a.pn.pngg" keeps the ".png" it leaves.
    std::string out = folder;
    std::size_t from = 0;
    for (std::size_t at = name.find(".png"); at != std::string::npos; at = name.find(".png", from)) {
        out.append(name, from, at - from);
        from = at + 4;
    }
    // Adds what follows the last match; when the name ends in ".png", from equals its length and
    // nothing is added.
    out.append(name, from);
    return out;
}

} // namespace ScreenKit
