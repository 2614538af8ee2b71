# As in excepted/, with one exception more that no file has.
ormel_floor(low)
ormel_floor(high ON low)
ormel_floor(side ON low)
ormel_floor_exception(low/a.h high/b.h)
ormel_floor_exception(side/s.h high/b.h)
ormel_floor_exception(low/c.cpp high/b.h)
