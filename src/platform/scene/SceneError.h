#pragma once

#include "platform/core/PrintableText.h"

#include <string>

namespace fg {

/// Why a scene file did not load: the file, the object path and the field where it went wrong
/// (either may be empty when the fault is in the file as a whole), and what is wrong.
struct SceneError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    /// "FILE: object /A/B: field F: MESSAGE" (parts that are empty are left out), control
    /// characters escaped: the parts quote names from the file.
    std::string describe() const
    {
        std::string out = file;
        auto part = [&out](const std::string& text) { out += out.empty() ? text : ": " + text; };
        if (!objectPath.empty()) {
            part("object " + objectPath);
        }
        if (!field.empty()) {
            part("field " + field);
        }
        part(message);
        return PrintableText::escape(out);
    }
};

} // namespace fg
