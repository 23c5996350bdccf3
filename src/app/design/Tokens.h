#pragma once
// The design tokens in one include: colour roles, the type scale and the
// spacing scale.

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
