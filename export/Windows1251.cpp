// Windows1251
