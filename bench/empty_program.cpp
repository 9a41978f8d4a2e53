// The start-up baseline: a C++ program that does nothing.
int main() {
    return 0;
}
