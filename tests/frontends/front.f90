! A Fortran 90 program against the Fortran entry points (REAL is the library's real).
program front
  implicit none
  real :: getver, trmlen
  integer :: getplv, ncolor, iret, i, n
  real :: x(4), y(4)
  character(len=10) :: hex
  character(len=40) :: folder
  character(len=4) :: cdev
  ! trmlen: the significant length plus 0.5, so that an INTEGER takes the length
  character(len=6), parameter :: texts(4) = (/ 'ab    ', 'ab  c ', '      ', 'abcdef' /)
  integer, parameter :: lengths(4) = (/ 2, 5, 0, 6 /)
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
  ! Routines of the Fortran builds only: texts out blank padded to the caller's length, values
  ! by address.
  hex = 'xxxxxxxxxx'
  call qqsvg6(255, 128, 0, hex)
  if (hex /= 'ff8000    ') then
    print *, 'qqsvg6 failed: ', hex
    stop 1
  end if
  call qqgetenv('PLAKOR_NOT_SET_HERE', folder)
  if (folder /= ' ') then
    print *, 'qqgetenv failed: ', folder
    stop 1
  end if
  iret = -1
  call ckpktx(0.0, iret)
  if (iret /= 0 .or. ncolor(0.5) /= 0) then
    print *, 'ckpktx or ncolor failed'
    stop 1
  end if
  do i = 1, 4
    n = trmlen(texts(i))
    if (n /= lengths(i) .or. abs(trmlen(texts(i)) - (lengths(i) + 0.5)) > 1e-6) then
      print *, 'trmlen failed: ', texts(i), trmlen(texts(i))
      stop 1
    end if
  end do
  ! A keyword in lower case, its variable longer than the keyword: the blanks behind it are no
  ! part of it.
  call metafl('post      ')
  call filmod('DELETE')
  call setfil('front_keyword.ps')
  call plkini
  call getmfl(cdev)
  call plkfin
  open(9, file='front_keyword.ps')
  close(9, status='delete')
  if (cdev /= 'POST') then
    print *, 'metafl failed: ', cdev
    stop 1
  end if
  print *, 'front ok'
end program front
