#pragma once

namespace fg {

/// The three plane categories; each owns a run of mission scenes (see SceneCatalogue).
enum class PlaneCategory { Small, Passenger, Cargo };

} // namespace fg
