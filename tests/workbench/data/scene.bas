dim ff as fillinfo
fc=getfgd:bc=getbkg
gprt  3 , 4 ,"Sky"
rectangle  130 , 110 , 137 , 117 ,fc,bc,1
bn= 0 
redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)
x0( 0 )= 200 :y0( 0 )= 60 :x1( 0 )= 207 :y1( 0 )= 67 :des$( 0 )="Sun             "
