// A view file that reaches into the application through a relative path.
#include <GL/gl.h>

#include "../app/FileList.h"
#include "view/Fine.h"
