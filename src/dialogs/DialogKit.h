#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/WeakRef.h"

struct Section;
struct StageData;
struct Status;
namespace engine {
class Component;
class Image;
class Node;
class Text;
} // namespace engine

/// Calls the dialogs of this folder make into the managers and the content of their world (`from`'s);
/// each does nothing (the manager lookup logs) when the manager is missing.
namespace dialogs {

void PlaySound(const engine::Component& from, const std::string& id);
/// Opens an address through the device's link opener; an empty one is skipped with a warning.
void OpenURL(const engine::Component& from, const std::string& url);
/// The remote "status_android" record, which carries everything but the review and share switches.
[[nodiscard]] const Status& RemoteStatus(const engine::Component& from);
/// The remote "status" record, which carries the review and share switches; all zero before loading.
[[nodiscard]] const Status& ReviewStatus(const engine::Component& from);
/// The selected stage and its current section, or null (with a warning naming the indices) when the
/// selection lies outside the content.
[[nodiscard]] const StageData* SelectedStage(const engine::Component& from);
[[nodiscard]] const Section* CurrentSection(const engine::Component& from);
/// The text with "{0}", "{1}", ... replaced by the arguments in order.
[[nodiscard]] std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
/// Every ".png" taken out of a picture name from the content.
[[nodiscard]] std::string WithoutPng(std::string name);
/// The screen "PlayLayer", when there is one, stops (false) or resumes (true) its countdown.
void SetPlayTimerCount(const engine::Component& from, bool isCount);
/// Sets the play gate (the step dialogs schedule 0.5 s after closing).
void SetIsPlaying(const engine::Component& from, bool playing);

/// Widgets on referenced nodes; null when the node is gone or carries none.
[[nodiscard]] engine::Text* TextOf(const engine::WeakRef<engine::Node>& node);
[[nodiscard]] engine::Image* ImageOf(const engine::WeakRef<engine::Node>& node);
void SetActive(const engine::WeakRef<engine::Node>& node, bool active);
[[nodiscard]] engine::WeakRef<engine::Node> RefOf(engine::Node* node);

} // namespace dialogs
