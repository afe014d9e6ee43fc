#pragma once

#include "engine/serialization/JsonCodec.h"

namespace Fernhollow::Save {

// A persisted record: plain data with constructor defaults, encoded as one JSON object whose
// members follow the record's declaration order.
class ISave {
public:
    using Json = Engine::Serialization::JsonCodec::Json;

    virtual ~ISave() = default;

    // Copies live working state into the persisted members, just before the record is encoded.
    virtual void Flush() = 0;
    virtual Json ToJson() const = 0;
    // Fills the members present in the object; members it does not have are ignored.
    virtual void FromJson(const Json& object) = 0;
};

} // namespace Fernhollow::Save
