// An export file that keeps to its layer.
#include <ostream>

#include "export/Fine.h"
#include "model/Skeleton.h"
