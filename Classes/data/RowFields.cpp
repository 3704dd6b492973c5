#include "data/RowFields.h"

#include <climits>
#include <cmath>

namespace {

int saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int rowIntOf(const JsonNode& value) {
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNumber()) return -1;
    if (value.IsInt64()) {
        std::int64_t v = value.GetInt64();
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    if (value.IsUint64()) return INT_MAX;  // above every int64, so above INT_MAX
    return saturate(value.GetDouble());
}

float rowFloatOf(const JsonNode& value) { return value.IsNumber() ? static_cast<float>(value.GetDouble()) : 0.0f; }

engine::Array* rowArrayOf(const JsonNode& value) {
    return value.IsArray() ? CJSONUtil::ArrayFromJSON(&value) : nullptr;
}
