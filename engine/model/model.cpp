/*
 * Names the fields of a model and of its parts to a FieldVisitor, together with the rule that no
 * dimension may be negative; zero is allowed.
 */
#include "engine/model/model.hpp"

#include "engine/core/fields.hpp"

namespace rf {

void ModelPart::describe(FieldVisitor& fields) {
    field(fields, "name", name);
    // kModelShapeNames follows the order of ModelShape, so a new shape needs its name at the same
    // position.
    enumField(fields, "shape", shape, kModelShapeNames);
    field(fields, "size", size, FieldRule::atLeast(0));
    field(fields, "radius", radius, FieldRule::atLeast(0));
    field(fields, "height", height, FieldRule::atLeast(0));
    field(fields, "tube", tube, FieldRule::atLeast(0));
    field(fields, "bevel", bevel, FieldRule::atLeast(0));
    field(fields, "segments", segments);
    field(fields, "colour", colour);
    field(fields, "offset", offset);
    field(fields, "rotation", rotation);
    field(fields, "bone", bone);
}

void Model::describe(FieldVisitor& fields) {
    field(fields, "castsShadow", castsShadow);
    listField(fields, "parts", parts);
}

}  // namespace rf
