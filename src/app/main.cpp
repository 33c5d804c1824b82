#include <cstdio>

int main() {
    std::printf("mystery %s\n", MYSTERY_VERSION);
    return 0;
}
