#include "app/dashboard/cards/VehicleCardModel.h"

#include <algorithm>

#include "app/dashboard/HeroModel.h"
#include "app/dashboard/cards/SoftwareCardModel.h"
#include "app/model/ReadableText.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr std::size_t kDateLength = 10;  // "2026-03-14"

const JSONValue* blobData(const std::optional<ExtrasBlob>& blob) { return blob && blob->data ? &*blob->data : nullptr; }

const std::string* textMember(const JSONValue* value, std::string_view key) {
    const JSONValue* member = objectMember(value, key);
    return member ? member->asString() : nullptr;
}

// The signal humanised ("PearlWhite" reads "Pearl White"), else the option name.
std::optional<std::string> vehicleOptionText(const VehicleCardInputs& inputs, std::string_view signal,
                                             std::string_view prefix) {
    if (inputs.latest)
        if (const auto text = inputs.latest->string(signal)) return humanizedText(*text);
    return optionCodeName(inputs.extras, prefix);
}

}  // namespace

std::optional<std::string> optionCodeName(const Extras* extras, std::string_view prefix) {
    const JSONValue* data = extras ? blobData(extras->options) : nullptr;
    const JSONValue::Array* codes = nullptr;
    for (const char* key : {"codes", "option_codes"}) {
        const JSONValue* member = objectMember(data, key);
        if (member && member->asArray()) {
            codes = member->asArray();
            break;
        }
    }
    if (!codes) return std::nullopt;
    for (const JSONValue& element : *codes) {
        const std::string* code = element.asString() ? element.asString() : textMember(&element, "code");
        if (!code || !element.asObject()) continue;  // a bare text names nothing
        const std::string full = code->starts_with('$') ? *code : "$" + *code;
        if (!full.starts_with(prefix)) continue;
        for (const char* key : {"displayName", "name"})
            if (const std::string* name = textMember(&element, key)) return *name;
    }
    return std::nullopt;
}

LabelledRows warrantyRows(const Extras* extras) {
    LabelledRows rows;
    const JSONValue* details = objectMember(extras ? blobData(extras->warranty) : nullptr, "warrantyDetails");
    const JSONValue* active = objectMember(details, "activeWarranty");
    if (!active || !active->asArray()) return rows;
    for (const JSONValue& warranty : *active->asArray()) {
        const std::string* type = textMember(&warranty, "warrantyType");
        const std::string* expiry = textMember(&warranty, "expirationDate");
        rows.emplace_back(humanizedText(type ? *type : "Warranty"),
                          expiry ? expiry->substr(0, kDateLength) : std::string(kMissing));
    }
    return rows;
}

LabelledRows vehicleCardRows(const VehicleCardInputs& inputs) {
    LabelledRows rows;
    const Latest* latest = inputs.latest;
    if (inputs.vin) rows.emplace_back("VIN", *inputs.vin);
    if (const auto model = heroModelName(latest)) rows.emplace_back("Model", *model);
    if (latest)
        if (auto trim = latest->string("Trim")) {
            std::transform(trim->begin(), trim->end(), trim->begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            rows.emplace_back("Trim", *trim);
        }
    if (const auto paint = vehicleOptionText(inputs, "ExteriorColor", "$P")) rows.emplace_back("Colour", *paint);
    if (const auto wheels = vehicleOptionText(inputs, "WheelType", "$W")) rows.emplace_back("Wheels", *wheels);
    if (latest)
        if (const auto roof = latest->string("RoofColor")) rows.emplace_back("Roof", humanizedText(*roof));
    const NominalInfo* nominal = inputs.battery && inputs.battery->nominal ? &*inputs.battery->nominal : nullptr;
    if (nominal && nominal->label)
        rows.emplace_back("Battery pack", *nominal->label + (nominal->cells ? " \u00B7 " + *nominal->cells : ""));
    if (nominal && (nominal->factory || nominal->country)) {
        std::string built = nominal->factory.value_or("");
        if (nominal->country) built += (built.empty() ? "" : " \u00B7 ") + *nominal->country;
        rows.emplace_back("Built in", built);
    }
    if (const std::string* service =
            textMember(inputs.extras ? blobData(inputs.extras->service) : nullptr, "service_status"))
        rows.emplace_back("Service", humanizedText(*service));
    auto warranties = warrantyRows(inputs.extras);
    if (warranties.size() > kShownWarranties) warranties.resize(kShownWarranties);
    rows.insert(rows.end(), warranties.begin(), warranties.end());
    return rows;
}

}  // namespace qv::app::pages
