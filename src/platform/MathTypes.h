#pragma once
// Every math type and the random numbers in one include.

#include "platform/Color.h"
#include "platform/Mathf.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/Vector4.h"
