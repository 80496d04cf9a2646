#pragma once
// Streams: subjects, values with change notification, operators, subscriptions, routine waits.
#include "engine/rx/Disposable.h"
#include "engine/rx/FirstValue.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
