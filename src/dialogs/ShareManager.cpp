/*
 * Runs a share as a routine, so the caller does not wait for the delay or the plugin. The text and
 * link are fixed before the delay; later changes to ShortLink do not reach a share already
 * waiting.
 */
#include "dialogs/ShareManager.h"

#include "content/Status.h"
#include "dialogs/DialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "sdk/SharePlugin.h"

COMPONENT_CLASS(ShareManager, b) { b.Field("ShortLink", &ShareManager::ShortLink); }

void ShareManager::Share(std::optional<std::string> message) {
    StartRoutine("Share", ShareRoutine(std::move(message)));
}

engine::Routine ShareManager::ShareRoutine(std::optional<std::string> message) {
    const std::string text = message ? *message : std::string(DEFAULT_TEXT) + ShortLink;
    const std::string link = dialogs::RemoteStatus(*this).ShareLink;
    co_await engine::WaitForSeconds(SHARE_DELAY_SECONDS);
    SharePlugin* plugin = SharePlugin::Instance(*this);
    if (!plugin) co_return;
    std::string error;
    // The || makes the second attempt only when the first fails, so one share calls the plugin at
    // most three times, the last without the link.
    if (plugin->Share(text, link, error) || plugin->Share(text, link, error)) co_return;
    if (!plugin->Share(text, "", error)) engine::Log::Warning("ShareManager: the share failed: " + error);
}
