#pragma once
// One cache-first load that keeps the fetch's error apart from cancellation,
// for the services that report failures beside a known answer.

#include "app/services/FieldDataService.h"
#include "core/cache/ResponseCache.h"
#include "core/task/Cancellation.h"

namespace qv::app {

template <class T>
CachedLoad cachedLoad(const std::string& key, double maxAgeSeconds, bool force, const std::function<T()>& fetch,
                      const std::function<void(const T&)>& deliver) {
    CachedLoad outcome;
    ResponseCache::load<T>(key, maxAgeSeconds, force, std::function<T()>([&] {
                               try {
                                   return fetch();
                               } catch (const Cancelled&) {
                                   throw;
                               } catch (...) {
                                   outcome.error = std::current_exception();
                                   throw;
                               }
                           }),
                           std::function<void(const T&)>([&](const T& value) {
                               outcome.delivered = true;
                               deliver(value);
                           }));
    return outcome;
}

}  // namespace qv::app
