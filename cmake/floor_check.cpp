// The entry point of a floor check: the executable exists only to link one
// library whole with the floors it names, so that every symbol it uses must
// come from below.
int main() { return 0; }
