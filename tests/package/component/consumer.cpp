// Links the libraries of one component, which the loader must find and load.
#include "VynApplication.h"

int main() {
    VynInteractiveApplication application("consumer");
    return 0;
}
