#pragma once
#include "app/AppOptions.h"
