#include "engine/ui/ui_fields.hpp"

#include "engine/core/component.hpp"

namespace rf {
namespace {

// A reference to a component of any type: fields.hpp's adapter needs the type's name.
class AnyComponentRef final : public ComponentRefField {
public:
    explicit AnyComponentRef(Ref<Component>& ref) : ref_(ref) {}
    [[nodiscard]] Component* get() const override { return ref_.get(); }
    bool set(Component* target) override {
        ref_ = Ref<Component>(target);
        return true;
    }
    [[nodiscard]] std::string_view typeName() const override { return "Component"; }

private:
    Ref<Component>& ref_;
};

}  // namespace

void vec2Field(FieldVisitor& fields, std::string_view name, Vec2& value) {
    Vec3 wide{value.x, value.y, 0.0f};
    fields.visit(name, wide);
    value = {wide.x, wide.y};
}

void bindingFields(FieldVisitor& fields, std::string_view targetName, std::string_view operationName,
                   OperationBinding& binding) {
    AnyComponentRef target(binding.target);
    fields.visitComponent(targetName, target);
    fields.visit(operationName, binding.operation);
}

}  // namespace rf
