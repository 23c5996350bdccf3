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

}  // namespace qv::devserver
