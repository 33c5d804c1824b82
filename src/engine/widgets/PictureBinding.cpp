/*
 * Caches one picture together with the path it belongs to, so asking again while drawing costs a
 * string comparison. Set files a picture under the current path, which is why Resolve keeps
 * returning it until the path differs.
 */
#include "engine/widgets/PictureBinding.h"

#include "engine/assets/Assets.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

namespace engine {

void PictureBinding::Set(std::shared_ptr<const Picture> picture, const PictureRef& ref) {
    _picture = std::move(picture);
    _loadedPath = ref.path;
}

const std::shared_ptr<const Picture>& PictureBinding::Resolve(const PictureRef& ref, const Node* owner) {
    if (ref.path == _loadedPath) return _picture;
    // Recorded before loading, so a path that gave no picture is not tried again on the next call.
    _loadedPath = ref.path;
    _picture.reset();
    if (ref.path.empty()) return _picture;
    WorldBase* world = owner ? owner->GetWorldBase() : nullptr;
    if (Assets* assets = world ? world->GetServices().assets : nullptr) {
        _picture = assets->LoadPicture(ref.path);
    } else {
        Log::Warning((owner ? owner->Path() : std::string("a widget")) + ": no asset loader for picture \"" + ref.path +
                     "\"");
        _picture = std::make_shared<const Picture>();
    }
    return _picture;
}

} // namespace engine
