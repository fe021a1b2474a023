const unsigned char table[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
int counter = 0x11223344;
int zeroed[16];
int entry(void) { return table[counter & 7] + zeroed[counter & 15]; }
