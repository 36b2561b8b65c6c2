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

/// Fills in a component type's table: its name, base, fields and operations. Each component
/// class declares `static void reflect(TypeBuilder<Self>& t)` and defines it right after the class:
///
///     inline void TimerScript::reflect(TypeBuilder<TimerScript>& t)
///     {
///         t.name("TimerScript").base<Behaviour>();
///         t.field("TimeCounter", &TimerScript::TimeCounter);
///         t.op("showTime", &TimerScript::showTime);
///     }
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
        FieldInfo f = makeField<M>(std::move(fieldName));
        for (const char* n : enumNames) {
            f.enumNames.emplace_back(n);
        }
        f.get = [member](
                    const Component& c) { return FieldCodec<M>::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v) {
            return FieldCodec<M>::fromValue(v, static_cast<T&>(c).*member);
        };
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
        FieldInfo f = makeField<M>(std::move(fieldName));
        for (const char* n : enumNames) {
            f.enumNames.emplace_back(n);
        }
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
        for (auto& resolve : pending_) {
            resolve(*info_);
        }
        pending_.clear();
    }

private:
    template <class M> static FieldInfo makeField(std::string fieldName)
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
        return f;
    }

    template <class M> void addFieldOf(FieldInfo f)
    {
        const std::size_t index = info_->fields.size();
        info_->fields.push_back(std::move(f));
        pending_.push_back(
            [index](TypeInfo& info) { info.fields[index].refType = FieldCodec<M>::refType(); });
    }

    TypeRegistry& registry_;
    TypeInfo* info_ = nullptr;
    std::vector<std::function<void(TypeInfo&)>> pending_;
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
