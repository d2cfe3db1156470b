#pragma once

#include "stand_in/object.h"

namespace qwk::test {

/// What `CreateWebResourceResponse` makes.
Object* create_response(IStream* body, int status, LPCWSTR reason, LPCWSTR headers);

/// Raises the event for a request, whose headers are names and values by turns. Its end is reported as "response"
/// (id, status, reason, header lines, body, whether it was deferred) or "network" (id); then `done` runs.
void raise_request(const HostObject& handler, Object* sender, const std::string& id, const std::string& method,
                   const std::string& url, const Record& headers, const std::function<void()>& done);

} // namespace qwk::test
