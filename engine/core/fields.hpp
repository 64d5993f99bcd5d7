#pragma once
// Component fields described by name. One description function per component type serves loading
// from the scene file, copying templates (references are re-pointed into the copy) and dumps.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/field_rules.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace rf {

class SceneObject;
class Component;
struct OperationBinding;

// A reference to a component of some type, seen without its type.
class ComponentRefField {
public:
    virtual ~ComponentRefField() = default;
    [[nodiscard]] virtual Component* get() const = 0;
    // Points the reference at `target`; false (and unchanged) when the type does not fit.
    virtual bool set(Component* target) = 0;
    [[nodiscard]] virtual std::string_view typeName() const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, Vec3& value) = 0;
    virtual void visit(std::string_view name, Color& value) = 0;
    virtual void visit(std::string_view name, Ref<SceneObject>& value) = 0;
    virtual void visit(std::string_view name, std::vector<Ref<SceneObject>>& value) = 0;
    virtual void visitComponent(std::string_view name, ComponentRefField& value) = 0;
    // An enumeration stored as its index into `names`.
    virtual void visitEnum(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
    // A list of records, each described by its own fields. A loading visitor sets `count` first;
    // every visitor then calls `element` once per index. Visitors that ignore lists skip them.
    virtual void visitList(std::string_view /*name*/, std::size_t& /*count*/,
                           const std::function<void(std::size_t, FieldVisitor&)>& /*element*/) {}
    // A component and one of its named operations (a button's click, an effect's completion).
    virtual void visitOperation(std::string_view /*name*/, OperationBinding& /*value*/) {}
    // What the field just visited accepts beyond its type; a loading visitor checks it.
    virtual void visitRule(std::string_view /*name*/, const FieldRule& /*rule*/) {}
    // A check of the whole component once a scene file has set its fields and bound its
    // references (a platform's rows and columns against the cubes its grid made): `check` says
    // what is wrong, or returns "" when nothing is. Only the loader calls it.
    virtual void visitConsistency(const std::function<std::string()>& /*check*/) {}
};

// A visitor that acts on references only: plain values pass untouched (template copies re-point
// references; the scene file binds them after every object exists).
class ReferenceVisitor : public FieldVisitor {
public:
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, float&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, Vec3&) override {}
    void visit(std::string_view, Color&) override {}
    void visitEnum(std::string_view, int&, std::span<const std::string_view>) override {}
    using FieldVisitor::visit;
};

namespace detail {

template <typename T>
class TypedComponentRef final : public ComponentRefField {
public:
    explicit TypedComponentRef(Ref<T>& ref) : ref_(ref) {}
    [[nodiscard]] Component* get() const override { return ref_.get(); }
    bool set(Component* target) override {
        if (target == nullptr) {
            ref_.reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) return false;
        ref_ = Ref<T>(typed);
        return true;
    }
    [[nodiscard]] std::string_view typeName() const override { return T::kTypeName; }

private:
    Ref<T>& ref_;
};

}  // namespace detail

// field(visitor, "goPlayer", goPlayer) for any supported field type.
template <typename T>
void field(FieldVisitor& visitor, std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 0, "describe enumerations with enumField and their names");
    } else {
        visitor.visit(name, value);
    }
}

template <typename T>
requires std::is_base_of_v<Component, T>
void field(FieldVisitor& visitor, std::string_view name, Ref<T>& value) {
    detail::TypedComponentRef<T> adapter(value);
    visitor.visitComponent(name, adapter);
}

inline void field(FieldVisitor& visitor, std::string_view name, OperationBinding& value) {
    visitor.visitOperation(name, value);
}

// field(visitor, "mass", mass, FieldRule::above(0)): a field and what it accepts.
template <typename T>
void field(FieldVisitor& visitor, std::string_view name, T& value, const FieldRule& rule) {
    field(visitor, name, value);
    visitor.visitRule(name, rule);
}

// listField(visitor, "parts", parts) for a vector of records that have describe(FieldVisitor&).
template <typename T>
void listField(FieldVisitor& visitor, std::string_view name, std::vector<T>& items) {
    std::size_t count = items.size();
    visitor.visitList(name, count, [&items, &count](std::size_t index, FieldVisitor& element) {
        if (items.size() < count) items.resize(count);
        items[index].describe(element);
    });
    items.resize(count);
}

template <typename E>
void enumField(FieldVisitor& visitor, std::string_view name, E& value, std::span<const std::string_view> names) {
    int index = static_cast<int>(value);
    visitor.visitEnum(name, index, names);
    value = static_cast<E>(index);
}

}  // namespace rf
