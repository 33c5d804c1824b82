#pragma once

#include <string>
#include <string_view>

/// The asset path of a picture named in the content: `folder` ("illust/stage/") + `name` with every ".png"
/// removed ("s1_1.png" gives "illust/stage/s1_1"). An empty name gives "".
[[nodiscard]] std::string PicturePath(std::string_view folder, std::string_view name);
