/*
 * Draws a debug window over the live world: an object tree, the selected object's properties and
 * components, and the end of the log. Everything is read afresh each frame and written back
 * through setters or reflected fields when a control reports a change. The tree sets a handle that
 * the details pane resolves in the same frame. Fields without a control of their own are edited as
 * JSON text, which has to be remembered between frames until Enter applies it.
 */
#include "platform/window/Inspector.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/ValueCodec.h"
#include "platform/scene/WorldRefResolver.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace fg {

namespace {

// Identifies one field of one component by handle and name, so that equally named fields of two
// components do not share an edit in progress.
std::string componentKey(const Component& c, const FieldInfo& f)
{
    return std::to_string(c.handle().index) + ":" + std::to_string(c.handle().generation) + "/" + f.name;
}

} // namespace

void Inspector::draw(float realSeconds)
{
    if (!visible_) {
        return;
    }
    ImGui::SetNextWindowSize(ImVec2(520, 640), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, and ImGui needs the matching End even
    // then. The same holds for the child windows below. The close button clears visible_.
    if (!ImGui::Begin("Inspector", &visible_)) {
        ImGui::End();
        return;
    }
    World& world = engine_.world();
    ImGui::Text("Scene %d '%s'  objects %zu  time scale %.2f", engine_.scenes().activeSceneIndex(),
        engine_.scenes().activeSceneName().c_str(), world.objectCount(),
        static_cast<double>(engine_.time().timeScale()));
    const float treeHeight = ImGui::GetContentRegionAvail().y * 0.35f;
    if (ImGui::BeginChild("tree", ImVec2(0, treeHeight), true)) {
        for (SceneObject* root : world.roots()) {
            drawTree(*root);
        }
    }
    ImGui::EndChild();
    // A share of what the tree left over: of 600 pixels the tree takes 210, this pane about 265 of
    // the remaining 390, and the log gets the rest, spacing aside.
    const float detailHeight = ImGui::GetContentRegionAvail().y * 0.68f;
    if (ImGui::BeginChild("selected", ImVec2(0, detailHeight), true)) {
        // The selection is a handle and not a pointer, so it is resolved each frame and the hint
        // appears when it leads to no object.
        if (SceneObject* object = world.resolve(selected_)) {
            drawSelected(*object);
        } else {
            ImGui::TextDisabled("Select an object in the tree.");
        }
    }
    ImGui::EndChild();
    drawLog(realSeconds);
    ImGui::End();
}

void Inspector::drawTree(SceneObject& object)
{
    // Every node below uses the label "node", so the pushed index is what tells them apart for
    // ImGui.
    ImGui::PushID(static_cast<int>(object.handle().index));
    const bool leaf = object.transform().childCount() == 0;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (leaf) {
        // A leaf pushes no tree level even when it counts as open, which is why TreePop below runs
        // only for nodes with children.
        flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    }
    if (object.handle() == selected_) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (!object.activeInHierarchy()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    }
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) {
        ImGui::PopStyleColor();
    }
    // A click on the arrow only opens or closes the node, without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        selected_ = object.handle();
    }
    if (open && !leaf) {
        for (Transform* child : object.transform().children()) {
            drawTree(child->object());
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// Each control edits a local copy taken this frame, and the setter runs only when the control
// reports a change. An untouched control therefore writes nothing and follows changes made by the
// game.
void Inspector::drawSelected(SceneObject& object)
{
    ImGui::TextUnformatted(object.path().c_str());
    bool active = object.activeSelf();
    if (ImGui::Checkbox("active", &active)) {
        object.setActive(active);
    }
    ImGui::SameLine();
    ImGui::TextDisabled(object.activeInHierarchy() ? "(in hierarchy: yes)" : "(in hierarchy: no)");
    std::string tag = object.tag();
    // The tag is applied on Enter, so half-typed tags never reach the object.
    if (ImGui::InputText("tag", &tag, ImGuiInputTextFlags_EnterReturnsTrue)) {
        object.setTag(tag);
    }
    int layer = object.layer();
    // Values outside 0 to 31 are dropped, and the object keeps its layer.
    if (ImGui::InputInt("layer", &layer) && layer >= 0 && layer < 32) {
        object.setLayer(layer);
    }
    Transform& t = object.transform();
    glm::vec3 position = t.localPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.1f)) {
        t.setLocalPosition(position);
    }
    glm::vec3 euler = t.localEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) {
        t.setLocalEulerAngles(euler);
    }
    glm::vec3 scale = t.localScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.05f)) {
        t.setLocalScale(scale);
    }
    int index = 0;
    for (const auto& component : object.components()) {
        // The index becomes the ImGui id, which keeps two components of the same type on one
        // object apart.
        drawComponent(*component, index++);
    }
}

void Inspector::drawComponent(Component& component, int index)
{
    ImGui::PushID(index);
    const TypeInfo& type = component.type();
    const bool open = ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    if (open) {
        for (const FieldInfo* field : type.allFields()) {
            drawField(component, *field);
        }
        std::vector<const OperationInfo*> ops;
        // Collects inherited operations as well, those of the most derived type first.
        for (const TypeInfo* t = &type; t; t = t->base) {
            for (const OperationInfo& op : t->operations) {
                ops.push_back(&op);
            }
        }
        if (!ops.empty()) {
            ImGui::SetNextItemWidth(90);
            // One argument is shared by all operations and components, so a number typed under one
            // header shows under the others too.
            ImGui::InputInt("argument", &opArgument_);
            for (const OperationInfo* op : ops) {
                ImGui::SameLine();
                // SameLine has already moved the cursor to the right of the previous item, so this
                // measures the room left there and wraps when it is under 120 pixels.
                if (ImGui::GetContentRegionAvail().x < 120.0f) {
                    ImGui::NewLine();
                }
                if (ImGui::SmallButton(op->name.c_str())) {
                    // Logged before the call, so this line precedes whatever the operation itself
                    // logs.
                    Log::info("inspector: " + component.object().path() + " " + type.name + "." + op->name);
                    op->call(component, opArgument_);
                }
            }
        }
    }
    ImGui::PopID();
}

// Chooses a control by the field's kind and writes back through field.set on a change. Each case
// also checks the type the value really holds, and draws nothing when it does not match the kind.
void Inspector::drawField(Component& component, const FieldInfo& field)
{
    ImGui::PushID(field.name.c_str());
    const Value value = field.get(component);
    const char* label = field.name.c_str();
    switch (field.kind) {
    case FieldKind::Bool:
        if (const bool* b = value.as<bool>()) {
            bool v = *b;
            if (ImGui::Checkbox(label, &v)) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Int:
        if (const int* i = value.as<int>()) {
            int v = *i;
            if (ImGui::InputInt(label, &v)) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Float:
        if (const float* f = value.as<float>()) {
            float v = *f;
            // Equal minimum and maximum mean no limits to ImGui, so the drag is unbounded.
            if (ImGui::DragFloat(label, &v, 0.01f, 0.0f, 0.0f, "%.4g")) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Enum:
        if (const int* i = value.as<int>()) {
            // A stored number outside the names shows as "?" and stays as it is until a name is
            // picked.
            const int count = static_cast<int>(field.enumNames.size());
            const char* current
                = *i >= 0 && *i < count ? field.enumNames[static_cast<std::size_t>(*i)].c_str() : "?";
            if (ImGui::BeginCombo(label, current)) {
                for (int n = 0; n < count; ++n) {
                    if (ImGui::Selectable(field.enumNames[static_cast<std::size_t>(n)].c_str(), n == *i)) {
                        field.set(component, n);
                    }
                }
                ImGui::EndCombo();
            }
        }
        break;
    case FieldKind::String:
    case FieldKind::Asset:
        if (const std::string* s = value.as<std::string>()) {
            std::string v = *s;
            if (ImGui::InputText(label, &v, ImGuiInputTextFlags_EnterReturnsTrue)) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Vec2:
        if (const glm::vec2* v2 = value.as<glm::vec2>()) {
            glm::vec2 v = *v2;
            if (ImGui::DragFloat2(label, &v.x, 0.01f)) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Vec3:
        if (const glm::vec3* v3 = value.as<glm::vec3>()) {
            glm::vec3 v = *v3;
            if (ImGui::DragFloat3(label, &v.x, 0.01f)) {
                field.set(component, v);
            }
        }
        break;
    case FieldKind::Color:
        if (const glm::vec4* c = value.as<glm::vec4>()) {
            glm::vec4 v = *c;
            if (ImGui::ColorEdit4(label, &v.x, ImGuiColorEditFlags_Float)) {
                field.set(component, v);
            }
        }
        break;
    default: {
        // References, bindings, lists and JSON: their scene-file form, applied on Enter.
        const std::string key = componentKey(component, field);
        const bool editing = editKey_ == key;
        // The text is normally rebuilt from the live value each frame. For the field being edited,
        // the remembered text is used instead, so that typing is not replaced by the current
        // value.
        std::string text = editing ? editText_ : ValueCodec::toJson(field, value).dump();
        if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
            editKey_.clear();
            // Parsing runs with exceptions off, so malformed text comes back as a discarded value
            // and becomes a message rather than a throw.
            const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded()) {
                editError_ = field.name + ": not JSON";
            } else {
                const WorldRefResolver resolver(engine_.world());
                auto parsed = ValueCodec::fromJson(field, json, resolver, engine_.assets());
                if (const auto* error = std::get_if<std::string>(&parsed)) {
                    editError_ = field.name + ": " + *error;
                } else if (!field.set(component, std::get<Value>(parsed))) {
                    editError_ = field.name + ": refused";
                } else {
                    editError_.clear();
                }
            }
        } else if (ImGui::IsItemActive()) {
            // Remembers the text while the box has the keyboard. Leaving the box without Enter
            // takes the branch below, which drops the edit and shows the live value again.
            editKey_ = key;
            editText_ = text;
        } else if (editing && !ImGui::IsItemActive()) {
            editKey_.clear();
        }
        // The colon is part of the match, so an error for "speed" does not also appear under
        // "speedMax".
        if (!editError_.empty() && editError_.rfind(field.name + ":", 0) == 0) {
            ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", editError_.c_str());
        }
        break;
    }
    }
    ImGui::PopID();
}

void Inspector::drawLog(float realSeconds)
{
    // The capture buffer can hold many lines; copying it a few times a second is plenty.
    logAge_ += realSeconds;
    if (logAge_ > 0.25f) {
        logAge_ = 0.0f;
        std::vector<std::string> all = Log::captured();
        // Keeps the last kLogLines lines, or all of them when there are fewer. `all` is a local
        // copy, so its strings can be moved out.
        const std::size_t first = all.size() > kLogLines ? all.size() - kLogLines : 0;
        log_.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(first)),
            std::make_move_iterator(all.end()));
    }
    ImGui::TextDisabled("Log");
    if (ImGui::BeginChild("log", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar)) {
        for (const std::string& line : log_) {
            ImGui::TextUnformatted(line.c_str());
        }
        // Follows new lines only while the view is within 4 pixels of the bottom, so scrolling up
        // to read older lines is not undone.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4.0f) {
            ImGui::SetScrollHereY(1.0f);
        }
    }
    ImGui::EndChild();
}

} // namespace fg
