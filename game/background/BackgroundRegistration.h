#pragma once

namespace App {

// Registers the background and camera components (scrolling layers, stage scenery, boss tilt,
// camera zoom) and the per-stage setting record for templates.
void RegisterBackgroundComponents();

}  // namespace App
