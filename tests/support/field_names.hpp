/*
 * Collects the names a component passes while describing itself, without reading or changing the
 * fields behind them. fieldNamesOf hands a fresh visitor to describe, and the overloads funnel
 * into add, so the result holds one entry per visit, in call order, with repeated names kept.
 */
#pragma once
// The names a component offers the scene file, in the order it describes them: tests pin these,
// because a renamed field silently stops being set by the scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace rf::test {

class FieldNames final : public FieldVisitor {
public:
    std::vector<std::string> names;

    void visit(std::string_view name, bool&) override { add(name); }
    void visit(std::string_view name, int&) override { add(name); }
    void visit(std::string_view name, float&) override { add(name); }
    void visit(std::string_view name, std::string&) override { add(name); }
    void visit(std::string_view name, Vec3&) override { add(name); }
    void visit(std::string_view name, Color&) override { add(name); }
    void visit(std::string_view name, Ref<SceneObject>&) override { add(name); }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>&) override { add(name); }
    void visitComponent(std::string_view name, ComponentRefField&) override { add(name); }
    void visitEnum(std::string_view name, int&, std::span<const std::string_view>) override { add(name); }
    // The per-item callback is left uncalled, so a list adds its own name but none of the names
    // its items would describe.
    void visitList(std::string_view name, std::size_t&,
                   const std::function<void(std::size_t, FieldVisitor&)>&) override {
        add(name);
    }
    void visitOperation(std::string_view name, OperationBinding&) override { add(name); }

private:
    // Builds an owned string from the view, so the list stays valid once the storage behind the
    // view is gone.
    void add(std::string_view name) { names.emplace_back(name); }
};

inline std::vector<std::string> fieldNamesOf(Component& component) {
    FieldNames visitor;
    component.describe(visitor);
    return visitor.names;
}

}  // namespace rf::test
