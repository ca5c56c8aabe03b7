#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bacnet_client/plant_check.h"
#include "core/language/message.h"

namespace tessera {

// What the converter does with a request's value, to judge the device's answers by.
struct PlantExpectation {
    bool write = false;
    std::uint8_t numBytes = 0;
    // A write's Data Type: the application tag it sends the value with.
    std::uint8_t dataType = 0;
    std::uint8_t priority = 0;
};

// What the answers tell of one request.
struct PlantFinding {
    // The device answered the question of the value (with the value or an error).
    bool answered = false;
    // The one value the property holds, when it holds one.
    std::optional<Value> value;
    std::vector<Message> problems;

    bool asExpected() const { return answered && problems.empty(); }
};

// The answers of one request against what the converter does with them:
// the value's application tag and size against NByte; for a write, the tag
// against its Data Type and, with a Priority, whether the object has a
// priority array (a Present Value that is not commandable).
PlantFinding assessAnswer(const PlantExpectation& expected, const PlantAnswer& answer);

// What one reading came back with, when it is no value ("no answer", "no such object: object: unknown-object").
Message readingMessage(const PlantReading& reading);

// The value as a user reads it: "21.5", "3", "true", "\"Boiler 1\"", "2027-01-04", "AI 3".
std::string valueText(const Value& value);
// The octets the value takes: a Real 4, a Double 8, an unsigned or
// enumerated number as many as its value needs.
std::uint32_t valueSize(const Value& value);
// "21.5 (Real)"
std::string valueSummary(const Value& value);

} // namespace tessera
