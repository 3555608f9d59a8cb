#pragma once

#include <string>
#include <utility>

#include "Base/AdsManagement/AdActionResult.h"

// One advertisement event of a module's stream, copied when passed. Note the constructor's order:
// the placement comes before the message.
struct AdEvent {
    AdEvent(AdActionResult result, std::string adUnitId, std::string placement, std::string message)
        : result(result),
          adUnitId(std::move(adUnitId)),
          message(std::move(message)),
          placement(std::move(placement)) {}

    AdActionResult result;
    std::string adUnitId;
    // The error text, the revenue record, or "".
    std::string message;
    std::string placement;

    friend bool operator==(const AdEvent&, const AdEvent&) = default;
};
