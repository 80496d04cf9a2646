#pragma once
// The asset module in one include: resource paths, the type registry, templates and scenes.
#include "engine/assets/AssetCheck.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Refs.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
