#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/WeakRef.h"

struct Section;
struct StageData;
struct Status;
namespace engine {
class Image;
class Node;
class Text;
} // namespace engine

/// Calls the dialogs of this folder make into the managers and the content; each does nothing (the
/// manager lookup logs) when the manager is missing.
namespace dialogs {

void PlaySound(const std::string& id);
/// Opens an address through the device's link opener; an empty one is skipped with a warning.
void OpenURL(const std::string& url);
/// The remote "status" record, which carries the review and share switches; all zero before loading.
[[nodiscard]] const Status& ReviewStatus();
/// The selected stage and its current section, or null (with a warning naming the indices) when the
/// selection lies outside the content.
[[nodiscard]] const StageData* SelectedStage();
[[nodiscard]] const Section* CurrentSection();
/// The text with "{0}", "{1}", ... replaced by the arguments in order.
[[nodiscard]] std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
/// Every ".png" taken out of a picture name from the content.
[[nodiscard]] std::string WithoutPng(std::string name);
/// The screen "PlayLayer", when there is one, stops (false) or resumes (true) its countdown.
void SetPlayTimerCount(bool isCount);
/// Sets the game manager's isPlaying (the step dialogs schedule 0.5 s after closing).
void SetIsPlaying(bool playing);

/// Widgets on referenced nodes; null when the node is gone or carries none.
[[nodiscard]] engine::Text* TextOf(const engine::WeakRef<engine::Node>& node);
[[nodiscard]] engine::Image* ImageOf(const engine::WeakRef<engine::Node>& node);
void SetActive(const engine::WeakRef<engine::Node>& node, bool active);
[[nodiscard]] engine::WeakRef<engine::Node> RefOf(engine::Node* node);

} // namespace dialogs
