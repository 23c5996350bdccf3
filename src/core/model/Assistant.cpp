#include "core/model/Assistant.h"

namespace qv {

AIStatus AIStatus::readJson(const Json& json) {
    if (!json.is_object()) detail::throwTypeMismatch("an object", json);
    AIStatus out;
    // Texts and booleans read plainly; `usage` is lenient in the table.
    applyFields(fields, [&](const auto&... f) {
        (
            [&](const auto& one) {
                using Member = std::remove_cvref_t<decltype(out.*(one.member))>;
                if constexpr (!std::is_same_v<Member, std::optional<std::int64_t>>)
                    JsonCodec<AIStatus>::readField(json, out, one);
            }(f),
            ...);
    });
    out.limit_user_day = decodeLenientInt(json, "limit_user_day");
    out.limit_demo_day = decodeLenientInt(json, "limit_demo_day");
    out.limit_link_day = decodeLenientInt(json, "limit_link_day");
    return out;
}

AIQuota AIQuota::readJson(const Json& json) {
    if (!json.is_object()) detail::throwTypeMismatch("an object", json);
    AIQuota out;
    out.used = decodeLenientInt(json, "used");
    out.limit = decodeLenientInt(json, "limit");
    return out;
}

}  // namespace qv
