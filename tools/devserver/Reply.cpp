#include "Reply.h"

namespace qv::devserver {

Reply jsonReply(int status, const Json& body) {
    Reply reply;
    reply.status = status;
    reply.body = dumpJson(body);
    return reply;
}

Reply errorReply(int status, std::string_view code, std::string_view message) {
    return jsonReply(status, Json{{"ok", false}, {"error", code}, {"message", message}});
}

Reply okReply() { return jsonReply(200, Json{{"ok", true}}); }

Reply invalidRequest(std::string_view message) { return errorReply(400, "invalid_request", message); }

Reply unknownCar() { return errorReply(404, "unknown_vehicle", "No car with this VIN on this account."); }

}  // namespace qv::devserver
