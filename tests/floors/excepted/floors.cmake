# As in upward/, with both includes named as exceptions.
ormel_floor(low)
ormel_floor(high ON low)
ormel_floor(side ON low)
ormel_floor_exception(low/a.h high/b.h)
ormel_floor_exception(side/s.h high/b.h)
