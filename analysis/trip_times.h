#pragma once
// The relay's expected trip time at a steady current, element by element, as the curve the
// program draws gives it.
#include <array>
#include <optional>
#include <string_view>

#include "model/protection_settings.h"

namespace ovcurve {

// Which of the two delays the jam and underload elements time with: the motor starting
// (the current has just risen from rest) or running. The other elements have one delay.
enum class MotorPhase { Running, Starting };

// The elements, in the order they are reported; a tie for the first trip goes to the one
// listed first.
enum class TripElement { Thermal, Ioc, Jam, Underload };
constexpr std::array<TripElement, 4> kTripElements = {TripElement::Thermal, TripElement::Ioc,
                                                      TripElement::Jam, TripElement::Underload};
// "thermal", "ioc", "jam", "underload".
std::string_view ElementName(TripElement element);

struct TripResult {
  float current = 0;  // multiple of FLA
  // Seconds to trip by element (indexed as kTripElements); nothing when it does not trip.
  std::array<std::optional<float>, 4> seconds{};
  std::optional<TripElement> first;  // the element with the shortest time, if any trips

  const std::optional<float>& Of(TripElement e) const {
    return seconds[static_cast<std::size_t>(e)];
  }
  std::optional<float> FirstSeconds() const { return first ? Of(*first) : std::optional<float>(); }
};

// The trip times at a current (a positive multiple of FLA, held steady from the moment the
// phase began):
// - thermal: K / I² at and above the ultimate trip current (K from the curve model); none
//   below it. It keeps timing above the instantaneous overcurrent, where it is usually
//   slower than the IOC element.
// - ioc: the IOC delay (cycles over the line frequency) at and above IOC.
// - jam: at and above the jam current, the start or run delay of the phase.
// - underload: strictly below the underload current, the start or run delay of the phase;
//   an underload current of 0 never trips.
// Delays are the settings' whole seconds; a setting of 0 trips at once (0 s).
TripResult TripAt(const ProtectionSettings& settings, MotorPhase phase, float current);

}  // namespace ovcurve
