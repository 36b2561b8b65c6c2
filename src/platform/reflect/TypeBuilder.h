#pragma once

#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <initializer_list>

namespace fg {

template <class M>
template <class R>
bool FieldCodec<M>::assignComponentRef(const AnyComponentRef& ref, R& out)
{
    Component* c = ref.get();
    if (c && !c->type().isA(typeOf<typename R::Target>())) {
        return false;
    }
    out = R(ref);
    return true;
}

/// A field's entry without its getter and setter: the parts that depend on its C++ type alone.
template <class M>
FieldInfo makeFieldInfo(std::string fieldName, std::initializer_list<const char*> enumNames)
{
    FieldInfo f;
    f.name = std::move(fieldName);
    f.kind = FieldCodec<M>::kind();
    if constexpr (IsVector<M>::value || IsArray<M>::value) {
        f.elementKind = FieldCodec<typename M::value_type>::kind();
    }
    if constexpr (IsArray<M>::value) {
        f.fixedLength = std::tuple_size_v<M>;
    }
    for (const char* n : enumNames) {
        f.enumNames.emplace_back(n);
    }
    return f;
}

/// Reads a data member of type M of the component it is given (one of the class the member
/// belongs to).
template <class M> struct MemberGetter {
    M Component::*member;
    Value operator()(const Component& c) const { return FieldCodec<M>::toValue(c.*member); }
};

/// Writes a data member of type M; false when the value has another kind.
template <class M> struct MemberSetter {
    M Component::*member;
    bool operator()(Component& c, const Value& v) const { return FieldCodec<M>::fromValue(v, c.*member); }
};

/// Fills in a component type's table: its name, base, fields and operations. Each component
/// class declares `static void reflect(TypeBuilder<Self>& t)` and defines it right after the class:
///
///     inline void TimerScript::reflect(TypeBuilder<TimerScript>& t)
///     {
///         t.name("TimerScript").base<Behaviour>();
///         t.field("TimeCounter", &TimerScript::TimeCounter);
///         t.op("showTime", &TimerScript::showTime);
///     }
///
///     extern template const TypeInfo& TypeRegistry::add<TimerScript>();
///
/// The `extern template` line keeps the table's code (`TypeRegistry::add<T>` with every field's
/// getter and setter) out of each file that uses the type: one file per subsystem, named after
/// what it holds (app/MissionTypes.cpp, platform/reflect/EngineTypes.cpp, ...), compiles it once
/// with `template const TypeInfo& TypeRegistry::add<TimerScript>();`. A type without the two lines
/// (a test's own component) works the same, its table compiled wherever it is used.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeRegistry& registry)
        : registry_(registry)
    {
    }

    TypeBuilder& name(std::string typeName)
    {
        info_ = &registry_.create(std::move(typeName));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info_->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return *this;
    }

    template <class B> TypeBuilder& base()
    {
        static_assert(std::is_base_of_v<B, T>);
        info_->base = &typeOf<B>();
        info_->ancestry.insert(
            info_->ancestry.end(), info_->base->ancestry.begin(), info_->base->ancestry.end());
        return *this;
    }

    /// A plain data member. Enum members need `enumNames`.
    template <class M>
    TypeBuilder& field(std::string fieldName, M T::*member, std::initializer_list<const char*> enumNames = {})
    {
        FieldInfo f = makeFieldInfo<M>(std::move(fieldName), enumNames);
        // As a member of Component, the pointer has the same type in every class with a member of
        // type M, so the getter and the setter are compiled once per M rather than per class.
        const auto asComponentMember = static_cast<M Component::*>(member);
        f.get = MemberGetter<M> { asComponentMember };
        f.set = MemberSetter<M> { asComponentMember };
        addFieldOf<M>(std::move(f));
        return *this;
    }

    /// Marks the field declared last as a size, a mass or a rate: a scene file giving it a negative
    /// number (or a vector with a negative component) fails to load.
    TypeBuilder& nonNegative()
    {
        info_->fields.back().nonNegative = true;
        return *this;
    }

    /// A string member (or list of them) that names an asset of `kind`.
    template <class M> TypeBuilder& asset(std::string fieldName, M T::*member, AssetKind kind)
    {
        field(std::move(fieldName), member);
        FieldInfo& f = info_->fields.back();
        if (f.kind == FieldKind::String) {
            f.kind = FieldKind::Asset;
        } else {
            f.elementKind = FieldKind::Asset;
        }
        f.assetKind = kind;
        return *this;
    }

    /// A field read and written through member functions (a setter with side effects).
    template <class M, class G, class S>
    TypeBuilder& property(
        std::string fieldName, G getter, S setter, std::initializer_list<const char*> enumNames = {})
    {
        FieldInfo f = makeFieldInfo<M>(std::move(fieldName), enumNames);
        f.get = [getter](const Component& c) {
            return FieldCodec<M>::toValue((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const Value& v) {
            M m {};
            if (!FieldCodec<M>::fromValue(v, m)) {
                return false;
            }
            (static_cast<T&>(c).*setter)(std::move(m));
            return true;
        };
        addFieldOf<M>(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string opName, void (T::*fn)())
    {
        info_->operations.push_back(
            { std::move(opName), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); } });
        return *this;
    }

    TypeBuilder& op(std::string opName, void (T::*fn)(int))
    {
        info_->operations.push_back(
            { std::move(opName), true, [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); } });
        return *this;
    }

    TypeInfo& info() { return *info_; }

    /// Fills in the types that component-reference fields point to. Runs after the type itself is
    /// known to the registry, so that a type may refer to itself.
    void resolveReferences()
    {
        for (const PendingReference& p : pending_) {
            info_->fields[p.field].refType = p.refType();
        }
        pending_.clear();
    }

private:
    template <class M> void addFieldOf(FieldInfo f)
    {
        pending_.push_back({ info_->fields.size(), &FieldCodec<M>::refType });
        info_->fields.push_back(std::move(f));
    }

    TypeRegistry& registry_;
    TypeInfo* info_ = nullptr;
    /// A field whose referenced type `refType` gives once the type itself is registered.
    struct PendingReference {
        std::size_t field;
        const TypeInfo* (*refType)();
    };
    std::vector<PendingReference> pending_;
};

template <class T> const TypeInfo& TypeRegistry::add()
{
    static TypeInfo* added = nullptr;
    if (added) {
        return *added;
    }
    TypeBuilder<T> builder(*this);
    T::reflect(builder);
    added = &builder.info();
    builder.resolveReferences();
    if (added->create) {
        std::unique_ptr<Component> sample = added->create();
        for (FieldInfo& f : added->fields) {
            f.defaultValue = f.get(*sample);
        }
    }
    return *added;
}

} // namespace fg
