#pragma once

#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace fg {

class Engine;
class SceneObject;
class Component;
struct FieldInfo;

/// The debug inspector (F2), a Dear ImGui window over the running game: the scene tree, the
/// selected object's active flag, tag, layer and components, every registered field of each
/// component (read and written through the registry while the game plays), the registered
/// operations as buttons, and the tail of the log beneath.
///
/// Plain fields get their own editors (check box, number, text, vector, colour, enum list);
/// references, bindings and lists are edited as their scene-file JSON, applied with Enter and
/// checked the way the scene loader checks them (an error shows beside the field).
class Inspector {
public:
    static constexpr std::size_t kLogLines = 200;

    explicit Inspector(Engine& engine)
        : engine_(engine)
    {
    }

    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    /// Draws the window; call between ImGui::NewFrame and ImGui::Render.
    void draw(float realSeconds);

private:
    void drawTree(SceneObject& object);
    void drawSelected(SceneObject& object);
    void drawComponent(Component& component, int index);
    void drawField(Component& component, const FieldInfo& field);
    void drawLog(float realSeconds);

    Engine& engine_;
    bool visible_ = false;
    Handle selected_;
    std::string editKey_; ///< the JSON field being typed into ("component handle/field")
    std::string editText_;
    std::string editError_;
    std::vector<std::string> log_;
    float logAge_ = 1e9f;
    int opArgument_ = 0;
};

} // namespace fg
