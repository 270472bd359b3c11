#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace icetag {

// At most `most` characters of `text`, anything unprintable written as \xNN and "..." after a
// cut: safe to quote in a message whatever bytes the text held.
std::string PrintableExcerpt(std::string_view text, std::size_t most = 40);

}  // namespace icetag
