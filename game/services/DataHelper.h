#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex {

// Objects to bytes and back. The byte form is CBOR (RFC 8949) of the object's JSON form: compact,
// typed, and readable by any CBOR tool.
class DataHelper {
public:
    template <class T>
    static std::vector<uint8_t> ObjectToByteArray(const T& target) {
        return nlohmann::json::to_cbor(nlohmann::json(target));
    }
    // Null for empty or unreadable bytes; throws nlohmann::json::type_error when they hold no T.
    template <class T>
    static std::optional<T> ByteArrayToObject(const std::vector<uint8_t>& data) {
        nlohmann::json parsed = nlohmann::json::from_cbor(data, true, false);
        if (parsed.is_discarded() || parsed.is_null()) return std::nullopt;
        return parsed.get<T>();
    }
};

}  // namespace Orvex
