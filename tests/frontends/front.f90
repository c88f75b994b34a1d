! A Fortran 90 program against the Fortran entry points (REAL is the library's real).
program front
  implicit none
  real :: getver
  integer :: getplv
  real :: x(4), y(4)
  x = (/ 3., 1., 4., 2. /)
  y = (/ 30., 10., 40., 20. /)
  call sortr2(x, y, 4, 'asc       ')
  if (abs(getver() - 11.5) > 0.01 .or. getplv() /= 2) then
    print *, 'wrong version'
    stop 1
  end if
  if (x(1) /= 1. .or. x(4) /= 4. .or. y(2) /= 20.) then
    print *, 'sortr2 failed'
    stop 1
  end if
  print *, 'front ok'
end program front
