#pragma once

#include "tools/assetgen/units/humanoid.h"
#include "tools/assetgen/units/kinds.h"
#include "tools/assetgen/units/moves.h"

#include <functional>

namespace assetgen::units {

// Builds a figure in a given pose; the dying rows reuse it to make the fall.
using FigureBuilder = std::function<Model(const Pose& pose)>;

enum class Remains { Blood, Bones, Ash };

// The rows of a dying sheet for a standing figure: a stagger, the fall backwards, and the body lying in its
// remains in the last row. `scale` is the figure's overall scale, used for the pool size.
Model fallingDeath(const FigureBuilder& build, int row, int rows, double scale, Remains remains);

// A loincloth hanging from the pelvis in front and behind, swaying with the walk.
void addLoincloth(Model& model, const Joints& j, double width, double length, Rgba color, double sway);
// A band around the head (bandana, headband).
void addHeadband(Model& model, const Joints& j, Rgba color);
// The heavier kit of an elite: dark plate on chest and shoulders with spikes, a horned helmet, red eyes.
void addEliteArmour(Model& model, const Joints& j, Rgba trim, double size = 1.0);
// An orc's face: eyes, tusks, pointed ears and a heavy brow.
void addOrcFace(Model& model, const Joints& j, Rgba skin, Rgba eyes, double earSize = 1.0);

} // namespace assetgen::units
