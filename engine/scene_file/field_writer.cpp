/*
 * Fills a component's fields from JSON by handing two visitors in turn to its describe(), which
 * names each field. ValueWriter writes plain values, checks the form of references and notes the
 * keys it was asked for, so that checkUnknown() can report the rest once describe() is done.
 * ReferenceBinder runs later, when paths have objects to lead to, and leaves plain values alone. A
 * field's rule has to be described straight after the field itself, because the default bound on a
 * number waits just until the next call.
 */
#include "engine/scene_file/field_writer.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/scene_file/close_names.hpp"
#include "engine/scene_file/reference_paths.hpp"
#include "engine/scene_file/reference_rules.hpp"

namespace rf {
namespace {

// Pass one: plain values, and the check that every key names a field.
class ValueWriter final : public FieldVisitor {
public:
    // `fields` is kept by reference and must outlive the writer, as must the text that the views
    // in `keys` point to.
    ValueWriter(const Cursor& fields, std::string owner, FieldKeys keys = {})
        : fields_(fields), owner_(std::move(owner)), keys_(std::move(keys)) {
        fields_.expectObject();
        if (!keys_.nested.empty()) {
            nested_ = fields_.member(keys_.nested);
            if (nested_) nested_->expectObject();
        }
    }

    void visit(std::string_view name, bool& value) override {
        if (auto at = take(name)) value = at->asBool();
    }
    void visit(std::string_view name, int& value) override {
        if (auto at = take(name)) value = at->asInt();
    }
    void visit(std::string_view name, float& value) override {
        if (auto at = take(name)) {
            value = at->asFloat();
            // The bound can't be checked yet: a rule for this field may come next and replace it.
            boundLater(name, *at);
        }
    }
    void visit(std::string_view name, std::string& value) override {
        if (auto at = take(name)) value = at->asString();
    }
    void visit(std::string_view name, Vec3& value) override {
        if (auto at = take(name)) {
            value = at->asVec3();
            boundLater(name, *at);
        }
    }
    void visit(std::string_view name, Color& value) override {
        if (auto at = take(name)) value = at->asColor();
    }
    // The reference is left as it was; its target may not exist yet, so only the kind of value is
    // checked.
    void visit(std::string_view name, Ref<SceneObject>&) override {
        if (auto at = take(name)) {
            if (!at->value().isString() && !at->value().isNull()) at->expected("a path or null");
        }
    }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>&) override {
        if (auto at = take(name)) {
            for (const Cursor& item : at->elements()) {
                if (!item.value().isString() && !item.value().isNull()) item.expected("a path or null");
            }
        }
    }
    void visitComponent(std::string_view name, ComponentRefField&) override {
        if (auto at = take(name)) {
            if (!at->value().isString() && !at->value().isNull()) at->expected("a path or null");
        }
    }
    void visitOperation(std::string_view name, OperationBinding&) override {
        if (auto at = take(name)) {
            if (!at->value().isNull()) at->allowOnly({"target", "operation"}, "an operation binding");
        }
    }
    // Stores the position of the name in `names`: with "Box" and "Ball", the text "Ball" gives 1.
    // A number or an unknown name ends in the error that lists the choices.
    void visitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override {
        auto at = take(name);
        if (!at) return;
        if (at->value().isString()) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == at->value().asString()) {
                    value = static_cast<int>(i);
                    return;
                }
            }
        }
        std::string oneOf = "one of ";
        for (std::size_t i = 0; i < names.size(); ++i)
            oneOf += (i > 0 ? ", \"" : "\"") + std::string(names[i]) + "\"";
        at->expected(oneOf);
    }
    void visitList(std::string_view name, std::size_t& count,
                   const std::function<void(std::size_t, FieldVisitor&)>& element) override {
        auto at = take(name);
        if (!at) return;
        const std::vector<Cursor> items = at->elements();
        // Set before the first element is described, so `element` can rely on the final count.
        count = items.size();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Each entry has its own writer, and so its own known keys and pending bound: a key is
            // judged against the fields of its entry, not those of the component. Renames, skipped
            // keys and nesting don't carry over into entries.
            ValueWriter writer(items[i], owner_ + " " + std::string(name) + " entry");
            element(i, writer);
            writer.checkUnknown();
        }
    }

    // Works on the JSON value rather than the field, since it gets only a name. A missing key
    // matters only when the field is needed. A number, or each number of a vector, is held to the
    // rule; a null or an empty array means a reference that is not set, which a needed field
    // refuses.
    void visitRule(std::string_view name, const FieldRule& rule) override {
        // Only the rule of the field just read lifts its default bound. A rule for another field
        // leaves it pending, and checkBound() then applies it.
        if (unbounded_ && unboundedName_ == name) unbounded_.reset();  // the rule says more
        checkBound();
        const std::optional<Cursor> at = locate(name);
        if (!at) {
            if (rule.needed) fields_.fail("missing \"" + std::string(name) + "\", which " + owner_ + " needs");
            return;
        }
        const json::Value& value = at->value();
        if (value.isNumber()) {
            at->checkNumber(rule);
        } else if (value.isNull()) {
            if (rule.needed) at->expected("a path (" + owner_ + " needs \"" + std::string(name) + "\")");
        } else if (value.isArray()) {
            if (rule.needed && value.items().empty()) {
                at->expected("at least one path (" + owner_ + " needs \"" + std::string(name) + "\")");
            }
            for (const Cursor& item : at->elements()) {
                if (item.value().isNumber()) item.checkNumber(rule);
                if (item.value().isNull() && rule.needed) item.expected("a path");
            }
        }
    }

    // Call once, after the last field was described: before that, keys of fields still to come
    // would count as unknown. It also checks the bound of the last number, which no later field
    // would trigger.
    void checkUnknown() {
        checkBound();
        // The skipped keys and the nested object's own key are excused in the outer object only.
        checkUnknown(fields_, true);
        if (nested_) checkUnknown(*nested_, false);
    }

private:
    // The key that sets field `name`: its rename, or the name itself.
    std::string_view keyOf(std::string_view name) const {
        // Pairs run from key to field name, so this searches backwards: with {"centre", "center"},
        // the field "center" is read from "centre".
        for (const auto& [from, to] : keys_.renames) {
            if (to == name) return from;
        }
        return name;
    }

    // The value that sets field `name`, in the object or the nested one.
    std::optional<Cursor> locate(std::string_view name) const {
        const std::string_view key = keyOf(name);
        // A key the caller reads itself counts as absent here, so the field keeps its value.
        if (std::find(keys_.skip.begin(), keys_.skip.end(), key) != keys_.skip.end()) return std::nullopt;
        // When both objects hold the field, the outer one wins.
        if (auto at = fields_.member(key)) return at;
        if (nested_) return nested_->member(name);
        return std::nullopt;
    }

    // Every read of a field goes through here. A new field means that no rule follows the previous
    // one, so its default bound is checked first. The key is noted even when the file lacks it,
    // which makes seen_ the full list of valid keys, for checkUnknown() and for its suggestions.
    std::optional<Cursor> take(std::string_view name) {
        checkBound();
        seen_.emplace_back(keyOf(name));
        return locate(name);
    }

    // A float or a vector is held to kMaxFieldMagnitude unless the rule that may follow it (see
    // field() with a rule) says what it accepts instead.
    void boundLater(std::string_view name, const Cursor& at) {
        unbounded_ = at;
        // Only a view: the name's text has to last until the next field or rule is described.
        unboundedName_ = name;
    }
    void checkBound() {
        if (!unbounded_) return;
        const Cursor at = *unbounded_;
        // Cleared before the check, so a bound is applied once at most.
        unbounded_.reset();
        if (at.value().isArray()) {
            for (const Cursor& e : at.elements()) e.checkNumber(FieldRule{});
        } else {
            at.checkNumber(FieldRule{});
        }
    }

    void checkUnknown(const Cursor& object, bool outer) const {
        for (const auto& [key, value] : object.value().members()) {
            if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
            if (outer && (key == keys_.nested ||
                          std::find(keys_.skip.begin(), keys_.skip.end(), key) != keys_.skip.end())) {
                continue;
            }
            // The cursor is built for the offending key, so the error points at it and not at the
            // whole object.
            Cursor(value, json::pointerTo(object.pointer(), key), object.file())
                .fail("unknown field \"" + key + "\" of " + owner_ + suggestNames(key, seen_));
        }
    }

    const Cursor& fields_;
    std::string owner_;
    FieldKeys keys_;
    std::optional<Cursor> nested_;
    std::vector<std::string> seen_;
    std::optional<Cursor> unbounded_;
    std::string_view unboundedName_;
};

// Pass two: references, once every object of the file exists.
class ReferenceBinder final : public ReferenceVisitor {
public:
    ReferenceBinder(const Cursor& fields, const ReferenceScope& scope, std::string owner, const SceneObject& own)
        : fields_(fields), scope_(scope), owner_(std::move(owner)), own_(&own) {}

    using ReferenceVisitor::visit;

    void visit(std::string_view name, Ref<SceneObject>& value) override {
        // Looked up by the field's own name: renames and nesting play no part in this pass. An
        // absent key leaves the reference alone.
        if (auto at = fields_.member(name)) value = Ref<SceneObject>(resolveObject(*at, scope_));
    }
    void visit(std::string_view name, std::vector<Ref<SceneObject>>& values) override {
        auto at = fields_.member(name);
        if (!at) return;
        // The file's list replaces whatever the component held before, one entry for each item.
        values.clear();
        for (const Cursor& item : at->elements()) values.emplace_back(resolveObject(item, scope_));
    }
    void visitComponent(std::string_view name, ComponentRefField& value) override {
        if (auto at = fields_.member(name)) resolveComponent(*at, scope_, value);
    }
    void visitOperation(std::string_view name, OperationBinding& value) override {
        if (auto at = fields_.member(name)) resolveOperation(*at, scope_, value);
    }
    void visitList(std::string_view name, std::size_t& count,
                   const std::function<void(std::size_t, FieldVisitor&)>& element) override {
        auto at = fields_.member(name);
        if (!at) return;
        const std::vector<Cursor> items = at->elements();
        // `count` is the component's own and is not changed here; the check keeps `element` within
        // the entries it has.
        for (std::size_t i = 0; i < items.size() && i < count; ++i) {
            ReferenceBinder binder(items[i], scope_, owner_, *own_);
            element(i, binder);
        }
    }
    // Handles only the part of a rule that asks something of the target, which pass one could not
    // see. The paths are resolved again because a rule comes with the field's name, not its value.
    // A single path is treated as a list of one.
    void visitRule(std::string_view name, const FieldRule& rule) override {
        if (!rule.asksOfTarget()) return;
        auto at = fields_.member(name);
        if (!at) return;
        std::vector<Cursor> paths;
        if (at->value().isArray()) {
            paths = at->elements();
        } else {
            paths.push_back(*at);
        }
        for (const Cursor& path : paths) {
            const SceneObject* object = resolveObject(path, scope_);
            // Null references have nothing to check; whether null is allowed was settled in pass
            // one.
            if (object == nullptr) continue;
            const std::string wrong = lackedOfRule(*object, path.value().asString(),
                                                   {*scope_.scene, *own_, owner_, name}, rule);
            if (!wrong.empty()) path.fail(wrong);
        }
    }
    // The check runs at once, so it sees only the references described before it. An empty string
    // means that all is well; other text becomes the error, placed at the whole object or list
    // entry.
    void visitConsistency(const std::function<std::string()>& check) override {
        const std::string wrong = check();
        if (!wrong.empty()) fields_.fail(wrong);
    }

private:
    const Cursor& fields_;
    const ReferenceScope& scope_;
    std::string owner_;
    const SceneObject* own_;  // the component's object
};

}  // namespace

void writeFieldValues(Component& component, const Cursor& fields, const FieldKeys& keys) {
    ValueWriter writer(fields, std::string(component.typeName()), keys);
    component.describe(writer);
    writer.checkUnknown();
}

// Call after writeFieldValues(): lists are bound only up to the count that the first pass set.
void bindReferences(Component& component, const Cursor& fields, const ReferenceScope& scope) {
    ReferenceBinder binder(fields, scope, std::string(component.typeName()), component.object());
    component.describe(binder);
}

}  // namespace rf
