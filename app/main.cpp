#include <cstdio>
int main() { std::puts("Orbit Volley"); return 0; }
