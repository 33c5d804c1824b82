/*
 * Moves the player's rank to the fourth class name of the layout and, when asked to animate a real
 * change, shows the notice for it. NowClass carries the rank between calls and feeds the score
 * dial.
 */
#include "dialogs/ClassManager.h"

#include <algorithm>

#include "dialogs/ClassDialog.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ClassManager, b) {
    b.Field("_className", &ClassManager::_className).Field("_classPoint", &ClassManager::_classPoint);
}

using engine::Log;

void ClassManager::SetClass(bool animation) {
    if (_className.size() < 4) {
        Log::Warning("ClassManager: the layout names " + std::to_string(_className.size()) +
                     " classes; four are needed");
        return;
    }
    const std::string& fourth = _className[3];
    Log::Info(NowClass);
    Log::Info(fourth);
    if (animation && NowClass != fourth) {
        Log::Info(NowClass);
        Log::Info(fourth);
        const auto found = std::find(_className.begin(), _className.end(), NowClass);
        // A name missing from the list counts as index 0.
        const auto a = found == _className.end() ? 0 : static_cast<int>(found - _className.begin());
        UIManager* ui = UIManager::Instance(*this);
        if (auto* dialog = ui ? dynamic_cast<ClassDialog*>(ui->GetDialog("ClassDialog")) : nullptr) {
            // Only a rank past the fourth gets background 1: index 4 gives 1, index 2 gives 0.
            // Badge 3 is the fourth class's.
            dialog->SetImage(a > 3 ? 1 : 0, 3);
            ui->ShowDialog("ClassDialog");
        }
    }
    NowClass = fourth;
}
