#pragma once

#include <string>

#include "content/JsonMapping.h"

/// The ending the player reads after the last case, before the case list ("epilogue" in the content
/// document; a document without one goes straight to the list). The picture is named as the answer pictures
/// are and loaded from the same folder.
struct Epilogue {
    std::string Title;
    std::string Text;
    std::string Image;
};

template <> const JsonMapping<Epilogue>& JsonMapping<Epilogue>::Of();
