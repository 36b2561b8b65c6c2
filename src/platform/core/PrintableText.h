#pragma once

#include <string>
#include <string_view>

namespace fg {

/// Text from files (object and scene names, keys, paths) made safe to print in a message: control
/// characters could otherwise move the terminal's cursor, recolour it or forge a log line of their
/// own. Everything else, UTF-8 included, is kept as it is.
class PrintableText {
public:
    /// `text` with each control character written out: "\n", "\r", "\t", "\\x1b" and so on for the
    /// C0 range and DEL, "\\u009b" for the C1 range (U+0080 to U+009F, two bytes in UTF-8).
    static std::string escape(std::string_view text);
};

} // namespace fg
